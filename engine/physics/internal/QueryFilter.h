#pragma once
// Which colliders a query or a controller sweep may report, and the Bullet callbacks that
// apply it. Objects are screened in the broadphase by their layer group and trigger flag;
// each hit is then resolved to its collider (a compound's child) and checked by that
// collider's own layer.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/core/Vector3.h"

namespace strike {

class Collider;
class Transform;

struct QueryFilter {
    std::uint32_t layers = 0xFFFFFFFFu;
    bool hitTriggers = true;
    const btCollisionObject* ignoreObject = nullptr;
    const Transform* ignoreHierarchy = nullptr;  // colliders on it or below it are skipped

    bool Accepts(const btBroadphaseProxy* proxy) const;
    Collider* Resolve(const btCollisionObject* object, int childIndex) const;
};

struct QueryHit {
    Collider* collider = nullptr;
    float fraction = 1;  // of the query's length
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};  // sweeps only
};

// Nearest hit, or every hit with `collectAll`.
class RayCallback : public btCollisionWorld::RayResultCallback {
  public:
    RayCallback(const QueryFilter& filter, bool collectAll)
        : filter_(filter), collectAll_(collectAll) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override;

    QueryHit nearest;
    std::vector<QueryHit> all;

  private:
    const QueryFilter& filter_;
    bool collectAll_;
};

// Nearest hit of a swept convex shape. Public casts skip colliders the shape overlaps at
// its start; controller sweeps instead keep those (they block) but skip surfaces the motion
// only grazes or leaves.
class SweepCallback : public btCollisionWorld::ConvexResultCallback {
  public:
    enum class StartOverlaps { Skip, Block };
    SweepCallback(const QueryFilter& filter, StartOverlaps overlaps, const btVector3& direction)
        : filter_(filter), overlaps_(overlaps), direction_(direction) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override;

    QueryHit nearest;

  private:
    const QueryFilter& filter_;
    StartOverlaps overlaps_;
    btVector3 direction_;
};

// Every collider touching a query object, each once.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
  public:
    OverlapCallback(const QueryFilter& filter, const btCollisionObject* self)
        : filter_(filter), self_(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0,
                             int index0, const btCollisionObjectWrapper* w1, int part1,
                             int index1) override;

    std::vector<Collider*> found;

  private:
    const QueryFilter& filter_;
    const btCollisionObject* self_;
};

}  // namespace strike
