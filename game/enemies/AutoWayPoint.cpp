/*
 * Keeps the graph of patrol nodes that see each other. Each node that wakes rebuilds the static
 * list shared by all nodes and then every node's connections, so earlier nodes learn of later
 * ones. UpdateWaypoints repeats the same rebuild on request.
 */
#include "game/enemies/AutoWayPoint.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"

namespace strike {
namespace {

void CollectNodes(Scene& scene, std::vector<Ref<AutoWayPoint>>& out) {
    for (const auto& root : scene.roots())
        for (AutoWayPoint* node : root->GetComponentsInChildren<AutoWayPoint>())
            out.emplace_back(node);
}

}  // namespace

void AutoWayPoint::Reflect(TypeBuilder<AutoWayPoint>& b) {
    STRIKE_FIELDS(b, connected, waypointGroup, waypointNumber, capsuleMask)
        .Method("UpdateWaypoints", &AutoWayPoint::UpdateWaypoints);
}

void AutoWayPoint::Awake() {
    RebuildWaypointList();
}

void AutoWayPoint::UpdateWaypoints() {
    RebuildWaypointList();
}

// The list must be complete before the first recalculation, because each node looks for its
// neighbours in it. Every rebuild compares all nodes pairwise, so its cost grows with the square
// of their number.
void AutoWayPoint::RebuildWaypointList() {
    waypointsObj.clear();
    EngineContext& engine = EngineContext::Current();
    CollectNodes(engine.activeScene(), waypointsObj);
    CollectNodes(engine.persistentScene(), waypointsObj);
    for (auto it = waypointsObj.rbegin(); it != waypointsObj.rend(); ++it)
        (*it)->RecalculateConnectedWaypoints();
}

void AutoWayPoint::RecalculateConnectedWaypoints() {
    connected.clear();
    const Vector3 here = transform()->position();
    for (auto it = waypointsObj.rbegin(); it != waypointsObj.rend(); ++it) {
        AutoWayPoint* other = it->get();
        // The route number is compared first: it is the cheap half of the same test.
        if (!other || other->waypointGroup != waypointGroup) continue;
        const Vector3 there = other->transform()->position();
        // The node meets itself here too, and counts as connected unless something on capsuleMask
        // lies within 0.25 units of it.
        if (!Physics::CheckCapsule(here, there, kLineOfSightCapsuleRadius, capsuleMask))
            connected.emplace_back(other);
    }
}

}  // namespace strike
