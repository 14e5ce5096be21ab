/*
 * Offers casts and overlap checks on the Bullet world of one PhysicsWorldImpl. The sphere and
 * capsule methods check the radius and build a shape, then go through the private Sweep or
 * Overlap, while the ray methods call Bullet directly. Apart from the reference to the world, the
 * class keeps no state between calls.
 */
#pragma once
// The queries of Physics, run against one world's Bullet objects.
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/RaycastHit.h"

// Declared forward so that this header doesn't pull in Bullet.
class btConvexShape;

namespace strike {

class Collider;
class PhysicsWorldImpl;
// An incomplete type is enough to declare MakeFilter's return value; the source file includes the
// full definition.
struct QueryFilter;

class WorldQueries {
  public:
    explicit WorldQueries(PhysicsWorldImpl& world) : world_(world) {}

    // Returns the nearest hit. In the casts, hit may be null and is written only when the result
    // is true.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                 QueryTriggerInteraction triggers, RaycastHit* hit) const;
    // Hits are sorted nearest first; the list is empty for a zero direction or reach.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance, LayerMask mask,
                                       QueryTriggerInteraction triggers) const;
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                    float maxDistance, LayerMask mask, QueryTriggerInteraction triggers,
                    RaycastHit* hit) const;
    bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                     const Vector3& direction, float maxDistance, LayerMask mask,
                     QueryTriggerInteraction triggers, RaycastHit* hit) const;
    bool CheckCapsule(const Vector3& point1, const Vector3& point2, float radius, LayerMask mask,
                      QueryTriggerInteraction triggers) const;
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                         QueryTriggerInteraction triggers) const;

  private:
    QueryFilter MakeFilter(LayerMask mask, QueryTriggerInteraction triggers) const;
    bool Sweep(const btConvexShape& shape, const Vector3& center, const Quaternion& rotation,
               const Vector3& direction, float maxDistance, LayerMask mask,
               QueryTriggerInteraction triggers, RaycastHit* hit) const;
    std::vector<Collider*> Overlap(const btConvexShape& shape, const Vector3& center,
                                   const Quaternion& rotation, LayerMask mask,
                                   QueryTriggerInteraction triggers) const;

    // PhysicsWorldImpl holds this object as a member, so the reference lives as long as it is
    // needed.
    PhysicsWorldImpl& world_;
};

}  // namespace strike
