/*
 * Answers ray, sweep and overlap queries against one world's Bullet objects. A cast goes through
 * PrepareRay for a unit direction and a capped length, builds a filter and a callback on the
 * stack, runs the Bullet test, and has MakeHit turn the result into a RaycastHit. Sphere and
 * capsule casts share Sweep; the sphere and capsule overlap checks share Overlap. Nothing here
 * calls SyncTransforms, so results reflect the poses Bullet was last given.
 */
#include "engine/physics/internal/WorldQueries.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/ColliderMath.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"
#include "engine/physics/internal/QueryFilter.h"

namespace strike {
namespace {

// A direction and reach a query can use; false (nothing to find) for a zero direction or
// reach. Non-finite input is a caller's bug.
bool PrepareRay(const Vector3& origin, const Vector3& direction, float maxDistance, Vector3& unit,
                float& length) {
    // An infinite maxDistance is let through because the cap below cuts it to kMaxQueryDistance;
    // NaN would pass through comparisons unpredictably, so it is refused.
    const bool finite = IsFinite(origin) && IsFinite(direction) && !std::isnan(maxDistance);
    assert(finite && "physics query with a non-finite origin, direction or distance");
    // Asserts vanish in release builds, so the same condition also has to end the query here.
    if (!finite) return false;
    unit = direction.normalized();
    length = Mathf::Min(maxDistance, Physics::kMaxQueryDistance);
    return unit.sqrMagnitude() > 0 && length > 0;
}

// Asserts in debug builds and still returns false in release, where callers then report that
// nothing was found.
bool ValidRadius(float radius) {
    assert(IsPositiveLength(radius) && "physics query with a radius that is not positive");
    return IsPositiveLength(radius);
}

// Needs q.collider to be set, so callers test for a miss first. The transform is the rigid body's
// when there is one, and so may belong to a different object than the collider.
RaycastHit MakeHit(const QueryHit& q, const Vector3& point, float distance) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = FromBt(q.normal).normalized();
    hit.distance = distance;
    hit.collider = q.collider;
    hit.rigidbody = q.collider->attachedRigidbody();
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : q.collider->transform();
    return hit;
}

// A capsule between two cap centres: Bullet's capsules lie along their local Y.
struct CapsulePose {
    Vector3 center;
    Quaternion rotation;
    // Distance between the cap centres, which is the height btCapsuleShape expects. Centres 2
    // apart with radius 0.5 make a capsule 3 long from end to end.
    float length = 0;
};
CapsulePose CapsuleBetween(const Vector3& p1, const Vector3& p2) {
    const Vector3 axis = p2 - p1;
    CapsulePose c;
    c.center = (p1 + p2) * 0.5f;
    c.length = axis.magnitude();
    // Dividing by a length near zero would give a useless axis. The capsule queries use the same
    // 1e-6 limit to switch to a sphere, so the two must stay equal.
    c.rotation = c.length > 1e-6f ? Quaternion::FromToRotation(Vector3::up(), axis / c.length)
                                  : Quaternion::identity();
    return c;
}

}  // namespace

// UseGlobal reads the world's queriesHitTriggers at the time of the query; of the other values,
// Collide alone lets triggers in.
QueryFilter WorldQueries::MakeFilter(LayerMask mask, QueryTriggerInteraction triggers) const {
    QueryFilter f;
    f.layers = mask.value;
    f.hitTriggers = triggers == QueryTriggerInteraction::UseGlobal
                        ? world_.queriesHitTriggers
                        : triggers == QueryTriggerInteraction::Collide;
    return f;
}

// The hit pointer may be null when just a yes or no is wanted, and it is left untouched on a miss.
bool WorldQueries::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           LayerMask mask, QueryTriggerInteraction triggers,
                           RaycastHit* hit) const {
    Vector3 unit;
    float length = 0;
    if (!PrepareRay(origin, direction, maxDistance, unit, length)) return false;
    // This must be a named local, since the callback keeps a reference to it during the test.
    const QueryFilter filter = MakeFilter(mask, triggers);
    RayCallback cb(filter, false);
    const Vector3 end = origin + unit * length;
    world_.dynamicsWorld().rayTest(ToBt(origin), ToBt(end), cb);
    if (!cb.nearest.collider) return false;
    if (hit) {
        // Bullet reports a fraction of the segment: 0.2 of a length of 50 is a distance of 10, and
        // the point lies 10 along the unit direction.
        const float distance = cb.nearest.fraction * length;
        *hit = MakeHit(cb.nearest, origin + unit * distance, distance);
    }
    return true;
}

std::vector<RaycastHit> WorldQueries::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, LayerMask mask,
                                                 QueryTriggerInteraction triggers) const {
    std::vector<RaycastHit> hits;
    Vector3 unit;
    float length = 0;
    if (!PrepareRay(origin, direction, maxDistance, unit, length)) return hits;
    const QueryFilter filter = MakeFilter(mask, triggers);
    RayCallback cb(filter, true);
    world_.dynamicsWorld().rayTest(ToBt(origin), ToBt(origin + unit * length), cb);
    hits.reserve(cb.all.size());
    for (const QueryHit& q : cb.all) {
        const float distance = q.fraction * length;
        hits.push_back(MakeHit(q, origin + unit * distance, distance));
    }
    // Bullet reports hits in the order it visits objects, not by distance. The stable sort keeps
    // that order for equal distances.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

// Moves the shape in a straight line with the same rotation at both ends. The given centre is the
// shape's origin, so the distance is how far that centre travels before contact.
bool WorldQueries::Sweep(const btConvexShape& shape, const Vector3& center,
                         const Quaternion& rotation, const Vector3& direction, float maxDistance,
                         LayerMask mask, QueryTriggerInteraction triggers, RaycastHit* hit) const {
    Vector3 unit;
    float length = 0;
    if (!PrepareRay(center, direction, maxDistance, unit, length)) return false;
    const QueryFilter filter = MakeFilter(mask, triggers);
    // Skip mode drops colliders already touched at the start; the direction is used just by Block
    // mode.
    SweepCallback cb(filter, SweepCallback::StartOverlaps::Skip, ToBt(unit));
    world_.dynamicsWorld().convexSweepTest(&shape, ToBt(center, rotation),
                                           ToBt(center + unit * length, rotation), cb);
    if (!cb.nearest.collider) return false;
    // The point comes from Bullet rather than from the path, because the path is the centre's. A
    // sphere of radius 0.5 cast at a wall 5 away has a distance of about 4.5, while the point lies
    // on the wall.
    if (hit) *hit = MakeHit(cb.nearest, FromBt(cb.nearest.point), cb.nearest.fraction * length);
    return true;
}

bool WorldQueries::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              float maxDistance, LayerMask mask, QueryTriggerInteraction triggers,
                              RaycastHit* hit) const {
    if (!ValidRadius(radius)) return false;
    const btSphereShape sphere(radius);
    return Sweep(sphere, origin, Quaternion::identity(), direction, maxDistance, mask, triggers,
                 hit);
}

bool WorldQueries::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                               const Vector3& direction, float maxDistance, LayerMask mask,
                               QueryTriggerInteraction triggers, RaycastHit* hit) const {
    if (!ValidRadius(radius)) return false;
    const CapsulePose pose = CapsuleBetween(point1, point2);
    // Both centres coincide, so the shape is a sphere and needs no axis.
    if (pose.length <= 1e-6f)
        return SphereCast(pose.center, radius, direction, maxDistance, mask, triggers, hit);
    const btCapsuleShape capsule(radius, pose.length);
    return Sweep(capsule, pose.center, pose.rotation, direction, maxDistance, mask, triggers, hit);
}

// Places a temporary object at the pose and collects what touches it. The probe is not added to
// the world, so other queries and the simulation don't see it.
std::vector<Collider*> WorldQueries::Overlap(const btConvexShape& shape, const Vector3& center,
                                             const Quaternion& rotation, LayerMask mask,
                                             QueryTriggerInteraction triggers) const {
    assert(IsFinite(center) && "physics overlap query with a non-finite centre");
    if (!IsFinite(center)) return {};
    btCollisionObject probe;
    // Bullet's setter takes a non-const pointer, hence the cast. The probe must not outlive the
    // caller's shape.
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(ToBt(center, rotation));
    const QueryFilter filter = MakeFilter(mask, triggers);
    // The probe's address lets the callback tell which side of a contact is the query itself.
    OverlapCallback cb(filter, &probe);
    world_.dynamicsWorld().contactTest(&probe, cb);
    // A member of a local is not moved implicitly on return, so without std::move the vector would
    // be copied.
    return std::move(cb.found);
}

bool WorldQueries::CheckCapsule(const Vector3& point1, const Vector3& point2, float radius,
                                LayerMask mask, QueryTriggerInteraction triggers) const {
    if (!ValidRadius(radius)) return false;
    const CapsulePose pose = CapsuleBetween(point1, point2);
    // Centres that coincide are checked as a sphere, as in CapsuleCast.
    if (pose.length <= 1e-6f) return !OverlapSphere(pose.center, radius, mask, triggers).empty();
    const btCapsuleShape capsule(radius, pose.length);
    return !Overlap(capsule, pose.center, pose.rotation, mask, triggers).empty();
}

std::vector<Collider*> WorldQueries::OverlapSphere(const Vector3& center, float radius,
                                                   LayerMask mask,
                                                   QueryTriggerInteraction triggers) const {
    if (!ValidRadius(radius)) return {};
    const btSphereShape sphere(radius);
    return Overlap(sphere, center, Quaternion::identity(), mask, triggers);
}

}  // namespace strike
