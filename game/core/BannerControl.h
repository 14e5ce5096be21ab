#pragma once
// The banner holder on the persistent object "myGameObject". It has no behaviour of its own:
// the phone side places the banner; the object only has to live across scene loads.
#include "engine/core/Behaviour.h"

namespace strike {

class BannerControl : public Behaviour {
    STRIKE_TYPE(BannerControl, Behaviour)
};

}  // namespace strike
