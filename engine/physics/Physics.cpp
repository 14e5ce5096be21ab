/*
 * Forwards the static physics API to the world of the current engine. Settings go through
 * PhysicsWorld's own methods, while queries go to the WorldQueries object held by its
 * implementation. No world is cached here, so each call looks it up again and follows whichever
 * engine is current.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace strike {
namespace {
// PhysicsWorld::Current makes the world on first use, so a query needs no setup call before it.
WorldQueries& Queries() {
    return PhysicsWorld::Current().impl().queries();
}
}  // namespace

Vector3 Physics::gravity() {
    return PhysicsWorld::Current().gravity();
}
void Physics::SetGravity(const Vector3& g) {
    PhysicsWorld::Current().SetGravity(g);
}
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::Current().IgnoreLayerCollision(layerA, layerB, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return PhysicsWorld::Current().GetIgnoreLayerCollision(layerA, layerB);
}
bool Physics::queriesHitTriggers() {
    return PhysicsWorld::Current().queriesHitTriggers();
}
void Physics::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Current().SetQueriesHitTriggers(hit);
}
void Physics::SyncTransforms() {
    PhysicsWorld::Current().SyncTransforms();
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
    return Queries().Raycast(origin, direction, maxDistance, mask, triggers, &hit);
}

// The null hit pointer asks for the yes or no answer alone.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      LayerMask mask, QueryTriggerInteraction triggers) {
    return Queries().Raycast(origin, direction, maxDistance, mask, triggers, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, LayerMask mask,
                                            QueryTriggerInteraction triggers) {
    return Queries().RaycastAll(origin, direction, maxDistance, mask, triggers);
}

// The difference vector serves as both direction and reach: from (0, 0, 0) to (0, 0, 5) the ray
// points along Z and stops after 5 metres. Equal points give a zero direction, which finds
// nothing.
bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, LayerMask mask,
                       QueryTriggerInteraction triggers) {
    const Vector3 d = end - start;
    return Queries().Raycast(start, d, d.magnitude(), mask, triggers, &hit);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, LayerMask mask,
                       QueryTriggerInteraction triggers) {
    const Vector3 d = end - start;
    return Queries().Raycast(start, d, d.magnitude(), mask, triggers, nullptr);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance, LayerMask mask,
                         QueryTriggerInteraction triggers) {
    return Queries().SphereCast(origin, radius, direction, maxDistance, mask, triggers, &hit);
}

// The points are cap centres and not the tips, so points 1 m apart with a radius of 0.5 sweep a
// capsule 2 m long.
bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                          const Vector3& direction, RaycastHit& hit, float maxDistance,
                          LayerMask mask, QueryTriggerInteraction triggers) {
    return Queries().CapsuleCast(point1, point2, radius, direction, maxDistance, mask, triggers,
                                 &hit);
}

// Tests the capsule where it stands, without a sweep, so there is no direction or distance to
// pass.
bool Physics::CheckCapsule(const Vector3& point1, const Vector3& point2, float radius,
                           LayerMask mask, QueryTriggerInteraction triggers) {
    return Queries().CheckCapsule(point1, point2, radius, mask, triggers);
}

// An overlap has no travel along a ray, so the result lists colliders without a point, normal or
// distance.
std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                              QueryTriggerInteraction triggers) {
    return Queries().OverlapSphere(center, radius, mask, triggers);
}

}  // namespace strike
