#pragma once
// On the player's lean collider: a hit on the leaning body hurts the player like any other.
#include "engine/core/Behaviour.h"

namespace strike {

class FPSPlayer;

class LeanColliderDamage : public Behaviour {
    STRIKE_TYPE(LeanColliderDamage, Behaviour)
    static void Reflect(TypeBuilder<LeanColliderDamage>& b);

    Ref<FPSPlayer> FPSPlayerComponent;

    // Finds the player through the main camera's CameraKick.
    void Start() override;
    void ApplyDamage(float damage);
};

}  // namespace strike
