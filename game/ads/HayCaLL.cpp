/*
 * Takes AdProviderB from set-up to showing: Start initialises it before asking it for a video, and
 * the two operations look up the current provider again for themselves. Without a provider each of
 * the three does nothing.
 */
#include "game/ads/HayCaLL.h"

#include "engine/data/Config.h"
#include "platform/AdProviderB.h"

namespace strike {

void HayCaLL::Reflect(TypeBuilder<HayCaLL>& b) {
    b.Method("ShowIncentivized", &HayCaLL::ShowIncentivized)
        .Method("ShowVideoOrInterstitial", &HayCaLL::ShowVideoOrInterstitial);
}

void HayCaLL::Start() {
    AdProviderB* b = AdProviderB::Current();
    if (!b) return;
    b->Initialize(Config::Current().GetString("publisherId"));
    b->FetchVideo();
    // Asked straight after the fetch with no wait, so a video still loading at this point is not
    // shown by Start.
    if (b->IsVideoAvailable()) b->ShowVideo();
}

void HayCaLL::ShowIncentivized() {
    AdProviderB* b = AdProviderB::Current();
    if (!b) return;
    b->FetchIncentivizedVideo();
    if (b->IsIncentivizedVideoAvailable()) b->ShowIncentivizedVideo();
}

void HayCaLL::ShowVideoOrInterstitial() {
    AdProviderB* b = AdProviderB::Current();
    if (!b) return;
    if (b->IsVideoAvailable())
        b->ShowVideo();
    else
        b->ShowInterstitial();
}

}  // namespace strike
