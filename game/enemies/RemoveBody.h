#pragma once
// Sits on a ragdoll template and removes the body some seconds after it appears. Its
// behaviour comes with the soldier's death; the data is here so templates can carry it.
#include "engine/core/Behaviour.h"

namespace strike {

class RemoveBody : public Behaviour {
    STRIKE_TYPE(RemoveBody, Behaviour)
    static void Reflect(TypeBuilder<RemoveBody>& b);

    float startTime = 0;
    float bodyStayTime = 15.0f;
    Ref<GameObject> GunPickup;  // the dropped weapon, which outlives the body
};

}  // namespace strike
