#pragma once
// Collide and slide for a character controller's capsule, on Bullet convex sweeps. A move
// runs in three passes: up (the upward part of the motion plus the step offset when walking
// on the ground), sideways (sliding along walls; walkable slopes are climbed, steeper ones
// act as vertical walls) and down (the downward part plus the step offset taken back). A
// move whose step ends on ground steeper than the slope limit, or is blocked without
// climbing anything, is redone without the step, so steep slopes cannot be climbed in small
// steps and walls are met as walls.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/physics/CharacterController.h"

namespace strike {

class Collider;
class Transform;

struct MoverSettings {
    float slopeLimit = 45;               // degrees
    float stepOffset = 0.3f;             // metres
    float skinWidth = 0.08f;             // metres kept from surfaces
    bool grounded = false;               // touching ground before this move
    std::uint32_t layers = 0xFFFFFFFFu;  // what the capsule collides with
    const btCollisionObject* self = nullptr;
    const Transform* selfRoot = nullptr;  // its own object: colliders on it or below are skipped
};

struct MoverHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    Vector3 direction;    // unit direction of the pass that touched it
    float travelled = 0;  // metres moved in that pass before touching
};

struct MoverResult {
    Vector3 center;  // where the capsule's centre ends up
    CollisionFlags flags = CollisionFlags::None;
    std::vector<MoverHit> hits;  // one per collider, in the order touched
};

class ControllerMover {
  public:
    ControllerMover(const btCollisionWorld& world, const btConvexShape& capsule,
                    const MoverSettings& settings);
    MoverResult Move(const Vector3& start, const Vector3& motion) const;

  private:
    enum class Pass { Up, Side, Down };
    struct Attempt {
        MoverResult result;
        bool endsOnSteepGround = false;
        bool blockedSideways = false;  // the side pass met something too steep to climb
    };
    struct SweepHit {
        Collider* collider = nullptr;
        float distance = 0;
        Vector3 normal;
        Vector3 point;
    };

    Attempt Run(const Vector3& start, const Vector3& side, float rise, float stepUp) const;
    void Slide(Vector3& position, const Vector3& motion, Pass pass, Attempt& out) const;
    SweepHit Sweep(const Vector3& from, const Vector3& direction, float length) const;
    bool Walkable(const Vector3& normal) const;

    const btCollisionWorld& world_;
    const btConvexShape& capsule_;
    MoverSettings settings_;
    float minWalkableUp_;  // cosine of the slope limit
};

}  // namespace strike
