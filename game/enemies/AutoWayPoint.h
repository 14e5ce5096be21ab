#pragma once
// One node of a soldier's patrol route. A route is a parent object whose children are nodes
// numbered 1 … n; nodes of the same route number that see each other (nothing on capsuleMask
// in a thin capsule between them) are connected. A route authored so that every node sees
// every other gives each node n connections, itself included, and its last node is the one
// whose number equals its connection count.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"

namespace strike {

class AutoWayPoint : public Behaviour {
    STRIKE_TYPE(AutoWayPoint, Behaviour)
    static void Reflect(TypeBuilder<AutoWayPoint>& b);

    static inline std::vector<Ref<AutoWayPoint>> waypointsObj;  // every node in the scene
    static inline float kLineOfSightCapsuleRadius = 0.25f;      // units

    std::vector<Ref<AutoWayPoint>> connected;  // nodes of this route seen from here
    int waypointGroup = 0;                     // route number
    int waypointNumber = 0;                    // place along the route, 1 … n
    LayerMask capsuleMask{10};                 // layers 1 and 3

    // A new node joins the graph at once.
    void Awake() override;
    void UpdateWaypoints();

    // Collects every active node of the current engine's scenes into waypointsObj and
    // recalculates each node's connections, from the last node to the first.
    static void RebuildWaypointList();
    void RecalculateConnectedWaypoints();
};

}  // namespace strike
