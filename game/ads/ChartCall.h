#pragma once
// Advertising library A in the menus: an interstitial at its home-screen location when the
// component starts; the two operations show a rewarded video or an interstitial at its
// main-menu location (bound to buttons).
#include "engine/core/Behaviour.h"

namespace strike {

class ChartCall : public Behaviour {
    STRIKE_TYPE(ChartCall, Behaviour)
    static void Reflect(TypeBuilder<ChartCall>& b);

    void Start() override;
    void ShowMainMenuVideo();
    void ShowMainMenuInterstitial();
};

}  // namespace strike
