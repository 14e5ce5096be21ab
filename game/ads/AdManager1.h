#pragma once
// The second, older region lookup, on the persistent object "AdManager1": the same lookup
// and rule as the bridge, into a ShieldAddress of its own. An answer it cannot read logs
// "加载失败".
#include "game/ads/RegionLookup.h"

namespace strike {

class AdManager1 : public RegionLookup {
    STRIKE_TYPE(AdManager1, RegionLookup)

    // The lookup of the current engine, made with its persistent object and started on first
    // use.
    static AdManager1& instance();

  protected:
    void UnreadableAnswer() override;

  private:
    static inline Ref<AdManager1> single_;
};

}  // namespace strike
