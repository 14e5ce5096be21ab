#pragma once
// Where the player hears from: put one on the main camera. With several enabled, the one
// enabled last is used; with none, sound is heard from the origin looking along +Z.
#include "engine/core/Behaviour.h"

namespace strike {

class AudioListener : public Behaviour {
    STRIKE_TYPE(AudioListener, Behaviour)

    // Registers with the engine's AudioSystem (after the listener is enabled) and leaves it
    // (when disabled or destroyed).
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace strike
