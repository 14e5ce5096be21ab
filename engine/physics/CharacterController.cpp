/*
 * Turns a requested motion into a swept capsule move. Move brings the body in line with the
 * transform, hands the capsule and the tuning fields to a ControllerMover, writes the new position
 * back, and only then tells the object's behaviours what was touched. SimpleMove sits on top of it
 * and adds a fall velocity that gravity builds up between calls. Both depend on collisionFlags_,
 * whose Below bit from one move tells the next whether it starts grounded.
 */
#include "engine/physics/CharacterController.h"

#include <cassert>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/internal/ColliderMath.h"
#include "engine/physics/internal/ControllerMover.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"
#include "engine/physics/internal/Receivers.h"

namespace strike {
namespace {
constexpr ValueRange kSlopeLimit = ValueRange::Between(0, 90);  // degrees
}  // namespace

void CharacterController::Reflect(TypeBuilder<CharacterController>& b) {
    b.Field("center", &CharacterController::center_);
    b.Field("radius", &CharacterController::radius_).Range(kPositiveLength);
    b.Field("height", &CharacterController::height_).Range(kPositiveLength);
    b.Field("slopeLimit", &CharacterController::slopeLimit).Range(kSlopeLimit);
    b.Field("stepOffset", &CharacterController::stepOffset).Range(kZeroOrMore);
    b.Field("skinWidth", &CharacterController::skinWidth).Range(kZeroOrMore);
    b.Field("minMoveDistance", &CharacterController::minMoveDistance).Range(kZeroOrMore);
}

// The tuning fields are public and have no setters, so bad values are replaced here; a slopeLimit
// of 120 becomes 45. This runs before the base class adds the collider to the world.
void CharacterController::OnEnable() {
    const std::string owner = "CharacterController on '" + gameObject()->name + "'";
    ReplaceIfBad(slopeLimit, kSlopeLimit.Contains(slopeLimit), 45, owner,
                 "slopeLimit must be 0 to 90");
    ReplaceIfBad(stepOffset, kZeroOrMore.Contains(stepOffset), 0.3f, owner,
                 "stepOffset must be zero or more");
    ReplaceIfBad(skinWidth, kZeroOrMore.Contains(skinWidth), 0.08f, owner,
                 "skinWidth must be zero or more");
    ReplaceIfBad(minMoveDistance, kZeroOrMore.Contains(minMoveDistance), 0.001f, owner,
                 "minMoveDistance must be zero or more");
    Collider::OnEnable();
}

// A rejected or unchanged height returns before ShapeChanged, so the world rebuilds the shape only
// for a real change.
void CharacterController::SetHeight(float height) {
    assert(IsPositiveLength(height) && "controller height must be positive");
    if (!IsPositiveLength(height) || height == height_) return;
    height_ = height;
    ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    assert(IsPositiveLength(radius) && "controller radius must be positive");
    if (!IsPositiveLength(radius) || radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CharacterController::SetCenter(const Vector3& localCenter) {
    assert(IsFinite(localCenter));
    if (!IsFinite(localCenter) || localCenter == center_) return;
    center_ = localCenter;
    ShapeChanged();
}

ColliderGeometry CharacterController::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Capsule;
    g.center = center_;
    g.radius = radius_;
    g.height = height_;
    // Axis 1 is Y, and upright makes the shape ignore the object's rotation, so turning or tilting
    // the object never tilts the capsule.
    g.axis = 1;
    g.upright = true;
    return g;
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    assert(!moving_ && "CharacterController::Move called from its own hit callback");
    assert(IsFinite(motion));
    // Repeats the asserted conditions because asserts vanish in release builds. The stored flags
    // and velocity keep their values on this path.
    if (moving_ || !IsFinite(motion) || !physicsBody()) return CollisionFlags::None;
    // A skipped move keeps the old flags, so a controller standing still stays grounded. With the
    // default 0.001, a motion of 0.0005 m ends here.
    if (motion.magnitude() < minMoveDistance) {
        velocity_ = Vector3::zero();
        return collisionFlags_;
    }
    PhysicsWorldImpl& world = physicsBody()->world;
    world.SyncBody(*physicsBody());  // the transform may have been moved since the last tick
    const PhysicsBody& body = *physicsBody();
    const BodyPart& part = body.parts.front();

    MoverSettings settings;
    settings.slopeLimit = slopeLimit;
    settings.stepOffset = stepOffset;
    settings.skinWidth = skinWidth;
    // Still the outcome of the last completed move, since collisionFlags_ is not overwritten until
    // the sweep is done.
    settings.grounded = isGrounded();
    settings.layers = world.LayerRow(gameObject());
    settings.self = body.object.get();
    settings.selfRoot = transform();
    const ControllerMover mover(world.dynamicsWorld(),
                                static_cast<const btConvexShape&>(*part.shape), settings);
    const Vector3 start = part.pose.TransformPoint(part.localCenter);
    MoverResult result = mover.Move(start, motion);

    // Only the difference is applied, because the mover works on the capsule's centre, which
    // center_ may offset from the transform. A centre going from (0, 1, 0) to (0, 1, 2) shifts the
    // transform by (0, 0, 2).
    const Vector3 moved = result.center - start;
    transform()->SetPosition(transform()->position() + moved);
    // The second sync carries the new position to the body before the callbacks run, so queries
    // made there see it.
    world.SyncBody(*physicsBody());
    const float dt = Time::deltaTime();
    velocity_ = dt > 0 ? moved / dt : Vector3::zero();
    collisionFlags_ = result.flags;

    // Position, velocity and flags are final by now, so callbacks read the finished move. The flag
    // stays set for the whole loop because a nested Move would overwrite that state.
    moving_ = true;
    for (const MoverHit& h : result.hits) {
        ControllerColliderHit hit;
        hit.controller = this;
        hit.collider = h.collider;
        hit.rigidbody = h.collider->attachedRigidbody();
        hit.gameObject = h.collider->gameObject();
        hit.transform = hit.rigidbody ? hit.rigidbody->transform() : h.collider->transform();
        hit.point = h.point;
        hit.normal = h.normal;
        hit.moveDirection = h.direction;
        hit.moveLength = h.travelled;
        ForEachActiveBehaviour(gameObject(),
                               [&](Behaviour* b) { b->OnControllerColliderHit(hit); });
    }
    moving_ = false;
    return collisionFlags_;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    if (!physicsBody()) return false;
    const float dt = Time::deltaTime();
    fallVelocity_ += physicsBody()->world.gravity() * dt;
    // Speeds become a distance here. From rest at gravity -9.81 and dt 0.02, fallVelocity_ is
    // -0.1962 m/s and the step down is about 0.0039 m.
    Move((Vector3(speed.x, 0, speed.z) + fallVelocity_) * dt);
    // Landing clears the built-up speed; otherwise it would keep growing while standing and be
    // released at the next ledge.
    if (isGrounded()) fallVelocity_ = Vector3::zero();
    return isGrounded();
}

}  // namespace strike
