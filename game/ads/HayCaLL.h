#pragma once
// Advertising library B: when the component starts, the library is initialised with the
// publisher identifier of data/config.json ("publisherId"), a video is fetched and shown if
// available. The operations (bound to buttons) fetch an incentivized video and show it if
// available, and show a video if one is available, else an interstitial.
#include "engine/core/Behaviour.h"

namespace strike {

class HayCaLL : public Behaviour {
    STRIKE_TYPE(HayCaLL, Behaviour)
    static void Reflect(TypeBuilder<HayCaLL>& b);

    void Start() override;
    void ShowIncentivized();
    void ShowVideoOrInterstitial();
};

}  // namespace strike
