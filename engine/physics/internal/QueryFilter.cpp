/*
 * Screens Bullet objects for ray, sweep and overlap queries and records what they hit. Each
 * callback has Accepts judge the object as a whole, then passes every reported contact to Resolve,
 * which finds the collider behind it or returns null. A ray or sweep hit that is turned down
 * returns the closest fraction unchanged, so the search carries on to whatever lies behind. The
 * callbacks hold the filter by reference, so it must outlive the Bullet call.
 */
#include "engine/physics/internal/QueryFilter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/internal/PhysicsBody.h"

namespace strike {
namespace {
// A sweep moving along a surface (or away from it) is not stopped by it.
constexpr float kGrazing = -1e-4f;

// Bullet's compound tests put the child's index in m_triangleIndex; a plain convex shape comes
// without info and gives -1.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}
}  // namespace

bool QueryFilter::Accepts(const btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == ignoreObject) return false;
    if (!hitTriggers && !object->hasContactResponse()) return false;
    // One shared bit is enough, for example group 0b0110 against layers 0b0100, so Resolve has to
    // test the hit collider's own layer again.
    if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layers) == 0) return false;
    // A body made only of the ignored hierarchy's colliders (a character's own head) would be
    // turned away after the narrow phase anyway; turned away here, it costs no sweep.
    if (!ignoreHierarchy) return true;
    const auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
    // One part outside the hierarchy keeps the body in. all_of is true for an empty list, so a
    // body without parts is turned away too.
    return !body || !std::all_of(body->parts.begin(), body->parts.end(), [&](const BodyPart& p) {
        return p.collider && p.collider->transform()->IsChildOf(ignoreHierarchy);
    });
}

Collider* QueryFilter::Resolve(const btCollisionObject* object, int childIndex) const {
    const auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
    if (!body) return nullptr;
    Collider* c = body->ColliderAt(childIndex);
    if (!c) return nullptr;
    const int layer = c->gameObject()->layer;
    // The range is tested first because a shift by a negative count, or by 32 and more, is
    // undefined.
    if (layer < 0 || layer >= 32 || !((layers >> layer) & 1u)) return nullptr;
    if (ignoreHierarchy && c->transform()->IsChildOf(ignoreHierarchy)) return nullptr;
    return c;
}

bool RayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    return filter_.Accepts(proxy);
}

btScalar RayCallback::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) {
    Collider* c = filter_.Resolve(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
    if (!c) return m_closestHitFraction;
    QueryHit hit;
    hit.collider = c;
    hit.fraction = r.m_hitFraction;
    hit.normal = normalInWorld
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // With the fraction left at its initial 1, Bullet goes on testing the full length of the ray.
    if (collectAll_) {
        all.push_back(hit);
        return m_closestHitFraction;  // keep looking
    }
    nearest = hit;
    // The base class answers hasHit() from this pointer.
    m_collisionObject = r.m_collisionObject;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
}

bool SweepCallback::needsCollision(btBroadphaseProxy* proxy) const {
    return filter_.Accepts(proxy);
}

btScalar SweepCallback::addSingleResult(btCollisionWorld::LocalConvexResult& r,
                                        bool normalInWorld) {
    const btVector3 normal =
        normalInWorld ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // In Block mode, moving along (1,0,0) over a floor with normal (0,1,0) gives a dot of 0, above
    // kGrazing, and is ignored; a wall with normal (-1,0,0) gives -1 and stops the sweep.
    if (overlaps_ == StartOverlaps::Skip) {
        if (r.m_hitFraction <= 0) return m_closestHitFraction;
    } else if (normal.dot(direction_) > kGrazing) {
        return m_closestHitFraction;
    }
    Collider* c = filter_.Resolve(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
    if (!c) return m_closestHitFraction;
    nearest.collider = c;
    nearest.fraction = r.m_hitFraction;
    nearest.normal = normal;
    nearest.point = r.m_hitPointLocal;  // Bullet reports the sweep hit point in world space
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
}

bool OverlapCallback::needsCollision(btBroadphaseProxy* proxy) const {
    return filter_.Accepts(proxy);
}

btScalar OverlapCallback::addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int,
                                          int, const btCollisionObjectWrapper* w1, int, int) {
    // The query object can be on either side of the pair.
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == self_ ? w1 : w0;
    Collider* c = filter_.Resolve(other->getCollisionObject(), other->m_index);
    // A pair can produce several contact points, each with its own call.
    if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
}

}  // namespace strike
