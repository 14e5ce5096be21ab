#pragma once
// An upright capsule moved only by Move and SimpleMove: it slides along what it touches,
// climbs slopes up to slopeLimit and steps onto ledges up to stepOffset, but is not pushed
// by forces or bodies. Other queries hit it like any collider; it enters triggers. It keeps
// about skinWidth of clearance from what it touches, so its capsule rests that far above a
// floor.
// It never pushes rigid bodies itself: react in OnControllerColliderHit.
#include "engine/physics/Collider.h"

namespace strike {

enum class CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags bit) {
    return (static_cast<unsigned>(flags) & static_cast<unsigned>(bit)) != 0;
}

class CharacterController : public Collider {
    STRIKE_TYPE(CharacterController, Collider)
    static void Reflect(TypeBuilder<CharacterController>& b);

    float slopeLimit = 45;           // degrees: steeper ground acts as a wall
    float stepOffset = 0.3f;         // metres: the highest ledge walked onto
    float skinWidth = 0.08f;         // metres of clearance kept from other colliders
    float minMoveDistance = 0.001f;  // metres: shorter moves are skipped

    float height() const { return height_; }    // metres including caps; typical 2
    void SetHeight(float height);               // > 0
    float radius() const { return radius_; }    // metres; typical 0.5
    void SetRadius(float radius);               // > 0
    Vector3 center() const { return center_; }  // capsule centre in local space
    void SetCenter(const Vector3& localCenter);

    // Moves by `motion` (world metres) with collide and slide and returns where it touched.
    // The transform is updated before OnControllerColliderHit runs on this object's
    // behaviours, once per collider touched. Does nothing while not in the world.
    CollisionFlags Move(const Vector3& motion);
    // Moves at `speed` (metres per second, its vertical part ignored) for this frame's
    // Time::deltaTime, falling under Physics::gravity() while not grounded. True if grounded.
    bool SimpleMove(const Vector3& speed);

    bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    // Metres per second actually moved by the last Move.
    Vector3 velocity() const { return velocity_; }

    ColliderGeometry geometry() const override;
    void OnEnable() override;

  private:
    float height_ = 2;
    float radius_ = 0.5f;
    Vector3 center_;
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_;
    Vector3 fallVelocity_;  // what gravity has built up during SimpleMove
    bool moving_ = false;   // guards against Move from inside a hit callback
};

}  // namespace strike
