/*
 * Makes a region lookup on first use and calls InitData only on the call that created the object.
 */
#include "game/ads/AdManager1.h"

#include "engine/core/Log.h"
#include "engine/core/PersistentSingleton.h"

namespace strike {

AdManager1& AdManager1::instance() {
    bool made = false;
    AdManager1& lookup = PersistentSingleton(single_, "AdManager1", &made);
    if (made) lookup.InitData();
    return lookup;
}

void AdManager1::UnreadableAnswer() {
    Log::Info("加载失败");
}

}  // namespace strike
