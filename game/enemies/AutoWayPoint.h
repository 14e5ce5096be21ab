#pragma once
// One node of a soldier's patrol route. Its behaviour (building the connection lists) comes
// with the soldier's patrol; the data is here so routes can be authored now.
#include <vector>

#include "engine/core/Behaviour.h"

namespace strike {

class AutoWayPoint : public Behaviour {
    STRIKE_TYPE(AutoWayPoint, Behaviour)
    static void Reflect(TypeBuilder<AutoWayPoint>& b);

    static inline std::vector<Ref<AutoWayPoint>> waypointsObj;  // every node in the scene
    static inline float kLineOfSightCapsuleRadius = 0.25f;

    std::vector<Ref<AutoWayPoint>> connected;
    int waypointGroup = 0;
    int waypointNumber = 0;
    LayerMask capsuleMask{10};  // layers 1 and 3
};

}  // namespace strike
