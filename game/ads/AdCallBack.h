#pragma once
// What a rewarded video pays out, run on the main thread when the phone reports the video
// watched. It belongs to an owner object: once the owner is destroyed it never runs, so it
// may capture the owner's `this`. Copies are the same callback (RemoveEvent finds them).
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Ref.h"

namespace strike {

class AdCallBack {
  public:
    AdCallBack() = default;  // empty
    AdCallBack(Object& owner, std::function<void()> fn)
        : owner_(&owner), fn_(std::move(fn)), id_(fn_ ? ++lastId_ : 0) {}

    // Has a function and its owner is alive.
    bool live() const { return fn_ && owner_; }
    // Runs it when live; true when it ran.
    bool operator()() const {
        if (!live()) return false;
        std::function<void()> fn = fn_;  // the callback may replace itself while running
        fn();
        return true;
    }
    friend bool operator==(const AdCallBack& a, const AdCallBack& b) { return a.id_ == b.id_; }

  private:
    Ref<Object> owner_;
    std::function<void()> fn_;
    std::uint64_t id_ = 0;
    static inline std::uint64_t lastId_ = 0;
};

}  // namespace strike
