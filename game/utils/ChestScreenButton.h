#pragma once
// A developer aid for demo scenes, until levels start from the level map: its Open method,
// bound to a button, shows the chest screen and logs when the screen closes.
#include "engine/core/Behaviour.h"

namespace strike {

class ChestScreenButton : public Behaviour {
    STRIKE_TYPE(ChestScreenButton, Behaviour)
    static void Reflect(TypeBuilder<ChestScreenButton>& b);

    void Open();
};

}  // namespace strike
