#pragma once
// Queries and settings of the current engine's physics world. Directions need not be unit
// length (a zero direction finds nothing); distances are metres. Queries see bodies where
// the last physics tick (or SyncTransforms) put them. Returned collider pointers stay valid
// until the end of the frame. Queries that start inside a collider do not report it.
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Mathf.h"
#include "engine/physics/RaycastHit.h"

namespace strike {

class Physics {
  public:
    Physics() = delete;

    // Queries reach at most this far (metres), also when given Mathf::Infinity.
    static constexpr float kMaxQueryDistance = 10000;

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static void SyncTransforms();

    // The nearest collider along the ray.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, LayerMask mask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = Mathf::Infinity, LayerMask mask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
        LayerMask mask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest collider on the segment from start to end.
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         LayerMask mask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end,
                         LayerMask mask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere of `radius` swept along the ray; hit.point is where it first touches.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                           RaycastHit& hit, float maxDistance = Mathf::Infinity,
                           LayerMask mask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A capsule whose cap spheres are centred on point1 and point2, swept along the ray.
    static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                            const Vector3& direction, RaycastHit& hit,
                            float maxDistance = Mathf::Infinity,
                            LayerMask mask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // True when any collider touches or overlaps the capsule (a sphere when the points meet).
    static bool CheckCapsule(const Vector3& point1, const Vector3& point2, float radius,
                             LayerMask mask = kDefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider touching or inside the sphere, each once, in world order.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, LayerMask mask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace strike
