#pragma once
// On a ragdoll: once enabled, removes the body bodyStayTime seconds after it first ran, and
// leaves the dropped weapon in the scene.
#include "engine/core/Behaviour.h"

namespace strike {

class GameObject;

class RemoveBody : public Behaviour {
    STRIKE_TYPE(RemoveBody, Behaviour)
    static void Reflect(TypeBuilder<RemoveBody>& b);

    float startTime = 0;
    float bodyStayTime = 15.0f;  // seconds
    Ref<GameObject> GunPickup;   // the dropped weapon, which outlives the body

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace strike
