#pragma once
// Put on a panel: each time the panel is shown it asks for an interstitial, outside ad-light
// mode.
#include "engine/core/Behaviour.h"

namespace strike {

class MyShowNative : public Behaviour {
    STRIKE_TYPE(MyShowNative, Behaviour)

    void OnEnable() override;
};

}  // namespace strike
