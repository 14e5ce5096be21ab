/*
 * Keeps a Rigidbody component and its Bullet body in step. Property setters check the value, store
 * it and have the world refresh the body, while velocities and forces go straight to the Bullet
 * object. body_ decides which side holds the truth: while it is set, motion is read from Bullet,
 * and without it from the component's fields or the transform. Enabling and disabling add and
 * remove the body.
 */
#include "engine/physics/Rigidbody.h"

#include <cassert>
#include <cmath>
#include <string>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/ColliderMath.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace strike {
namespace {

bool IsDrag(float v) {
    return kZeroOrMore.Contains(v);
}

// Inertia tensor times a vector, in world space: turns an angular acceleration or velocity
// change into the torque or angular impulse that produces it.
btVector3 InertiaTimes(const btRigidBody& o, const btVector3& v) {
    const btMatrix3x3& inverse = o.getInvInertiaTensorWorld();
    // Bullet gives a body that cannot turn a zero inverse tensor, which has no inverse. Returning
    // zero means no torque instead of infinities.
    if (std::fabs(inverse.determinant()) < 1e-12f) return btVector3(0, 0, 0);
    return inverse.inverse() * v;
}

}  // namespace

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& b) {
    b.Field("mass", &Rigidbody::mass_).Range(kPositiveLength);
    b.Field("drag", &Rigidbody::drag_).Range(kZeroOrMore);
    b.Field("angularDrag", &Rigidbody::angularDrag_).Range(kZeroOrMore);
    b.Field("useGravity", &Rigidbody::useGravity_);
    b.Field("isKinematic", &Rigidbody::isKinematic_);
    b.Field("freezeRotation", &Rigidbody::freezeRotation_);
}

Rigidbody::~Rigidbody() {
    if (body_) body_->world.RemoveRigidbody(this);
}

// Reflected fields can be filled without passing through the setters, so they are checked again
// before the world builds a body from them; a mass of 0 becomes 1.
void Rigidbody::OnEnable() {
    const std::string owner = "Rigidbody on '" + gameObject()->name + "'";
    ReplaceIfBad(mass_, IsPositiveLength(mass_), 1, owner, "mass must be positive and finite");
    ReplaceIfBad(drag_, IsDrag(drag_), 0, owner, "drag must be zero or more");
    ReplaceIfBad(angularDrag_, IsDrag(angularDrag_), 0.05f, owner,
                 "angularDrag must be zero or more");
    engine().GetSystem<PhysicsWorld>().impl().AddRigidbody(this);
}

void Rigidbody::OnDisable() {
    if (body_) body_->world.RemoveRigidbody(this);
}

// Without a body the new value simply stays in its field.
void Rigidbody::PropertiesChanged() {
    if (body_) body_->world.RefreshRigidbody(this);
}

void Rigidbody::SetMass(float kilograms) {
    assert(IsPositiveLength(kilograms) && "mass must be positive");
    if (!IsPositiveLength(kilograms) || kilograms == mass_) return;
    mass_ = kilograms;
    PropertiesChanged();
}

void Rigidbody::SetDrag(float drag) {
    assert(IsDrag(drag) && "drag must be zero or more");
    if (!IsDrag(drag) || drag == drag_) return;
    drag_ = drag;
    PropertiesChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
    assert(IsDrag(drag) && "angular drag must be zero or more");
    if (!IsDrag(drag) || drag == angularDrag_) return;
    angularDrag_ = drag;
    PropertiesChanged();
}

void Rigidbody::SetUseGravity(bool on) {
    if (on == useGravity_) return;
    useGravity_ = on;
    PropertiesChanged();
}

void Rigidbody::SetIsKinematic(bool on) {
    if (on == isKinematic_) return;
    isKinematic_ = on;
    PropertiesChanged();
}

void Rigidbody::SetFreezeRotation(bool on) {
    if (on == freezeRotation_) return;
    freezeRotation_ = on;
    PropertiesChanged();
}

Vector3 Rigidbody::velocity() const {
    return body_ ? FromBt(body_->object->getLinearVelocity()) : velocity_;
}

// Without a body the value is kept in the field, even for a kinematic one. With a body, a
// kinematic one ignores the call.
void Rigidbody::SetVelocity(const Vector3& v) {
    assert(IsFinite(v));
    if (!IsFinite(v)) return;
    if (!body_) {
        velocity_ = v;
    } else if (!isKinematic_) {
        body_->object->setLinearVelocity(ToBt(v));
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return body_ ? FromBt(body_->object->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    assert(IsFinite(w));
    if (!IsFinite(w)) return;
    if (!body_) {
        angularVelocity_ = w;
    } else if (!isKinematic_ && !freezeRotation_) {
        body_->object->setAngularVelocity(ToBt(w));
    }
}

// The flag records that the centre was chosen by the caller, which the value alone cannot show,
// since (0, 0, 0) is a valid choice.
void Rigidbody::SetCenterOfMass(const Vector3& local) {
    assert(IsFinite(local));
    if (!IsFinite(local)) return;
    centerOfMass_ = local;
    centerOfMassSet_ = true;
    PropertiesChanged();
}

void Rigidbody::ResetCenterOfMass() {
    centerOfMassSet_ = false;
    PropertiesChanged();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (body_) return FromBt(body_->object->getCenterOfMassPosition());
    return transform()->TransformPoint(centerOfMass_);
}

Vector3 Rigidbody::position() const {
    if (!body_) return transform()->position();
    // Bullet places a body at its centre of mass, so the object's origin is found by stepping back
    // along the scaled, rotated offset. With no rotation, scale 2, a local centre of (0, 0.5, 0)
    // and a mass centre at (0, 3, 0), the origin is (0, 2, 0).
    return worldCenterOfMass() - rotation() * Vector3::Scale(body_->pose.scale, centerOfMass_);
}

Quaternion Rigidbody::rotation() const {
    if (!body_) return transform()->rotation();
    return FromBt(body_->object->getWorldTransform().getRotation());
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!body_) return velocity_;
    const btRigidBody& o = *body_->object;
    // Bullet wants the point relative to the centre of mass and adds the spin to the linear
    // velocity. A spin of (0, 2, 0) adds (0, 0, -2) at a point 1 m along X.
    return FromBt(o.getVelocityInLocalPoint(ToBt(worldPoint) - o.getCenterOfMassPosition()));
}

// Force and Acceleration collect in Bullet until the step integrates them, while Impulse and
// VelocityChange alter the velocity at once. The two modes that ignore mass are multiplied by it
// first, because Bullet divides it out again: at mass 2, a VelocityChange of 3 becomes an impulse
// of 6 and adds 3 m/s.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!body_ || isKinematic_ || !IsFinite(force)) return;
    btRigidBody& o = *body_->object;
    switch (mode) {
        case ForceMode::Force:
            o.applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            o.applyCentralForce(ToBt(force * mass_));
            break;
        case ForceMode::Impulse:
            o.applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            o.applyCentralImpulse(ToBt(force * mass_));
            break;
    }
}

// Turns the vector by the body's current rotation only; the object's scale does not change the
// force.
void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
    AddForce(rotation() * localForce, mode);
}

// Follows the modes of AddForce, with the inertia tensor in the place of mass.
void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!body_ || isKinematic_ || !IsFinite(torque)) return;
    btRigidBody& o = *body_->object;
    switch (mode) {
        case ForceMode::Force:
            o.applyTorque(ToBt(torque));
            break;
        case ForceMode::Acceleration:
            o.applyTorque(InertiaTimes(o, ToBt(torque)));
            break;
        case ForceMode::Impulse:
            o.applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::VelocityChange:
            o.applyTorqueImpulse(InertiaTimes(o, ToBt(torque)));
            break;
    }
}

void Rigidbody::AddRelativeTorque(const Vector3& localTorque, ForceMode mode) {
    AddTorque(rotation() * localTorque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                                   ForceMode mode) {
    if (!body_ || isKinematic_ || !IsFinite(force) || !IsFinite(worldPoint)) return;
    btRigidBody& o = *body_->object;
    // The arm is measured from the centre of mass, so a force through that centre causes no spin.
    // A force of (0, 0, 2) with an arm of (1, 0, 0) gives a torque of (0, -2, 0).
    const btVector3 arm = ToBt(worldPoint) - o.getCenterOfMassPosition();
    const bool byMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    const btVector3 f = ToBt(byMass ? force * mass_ : force);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        o.applyForce(f, arm);
    else
        o.applyImpulse(f, arm);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) ||
        !IsFinite(position))
        return;
    // The blast acts on the body's nearest point: the closest point of its colliders' bounds.
    Vector3 nearest = worldCenterOfMass();
    if (!body_->parts.empty()) {
        // Starts from the first part's box because a default box could pull in space that no
        // collider fills.
        Bounds box = body_->parts.front().collider->bounds();
        for (const BodyPart& p : body_->parts) box.Encapsulate(p.collider->bounds());
        nearest = box.ClosestPoint(position);
    }
    const float distance = Vector3::Distance(nearest, position);
    if (radius > 0 && distance > radius) return;
    // The push fades linearly to zero at the radius: force 100, radius 10 and distance 4 give 60.
    // A radius of zero or less means full force at any distance.
    const float magnitude = radius > 0 ? force * (1 - distance / radius) : force;
    // Lowering the origin tilts the push upwards. Only the direction uses it; the fading above
    // still measures from the real position.
    const Vector3 from = position - Vector3::up() * upwardsModifier;
    Vector3 direction = (nearest - from).normalized();
    // A blast inside the box has itself as the nearest point, which leaves no direction. The
    // centre of mass is tried next, then straight up.
    if (direction == Vector3::zero()) direction = (worldCenterOfMass() - from).normalized();
    if (direction == Vector3::zero()) direction = Vector3::up();
    // Applied at the nearest point and not the centre, so an off-centre blast also spins the body.
    AddForceAtPosition(direction * magnitude, nearest, mode);
}

// Only records the target and leaves the transform alone; a second call before it is used replaces
// the first.
void Rigidbody::MovePosition(const Vector3& position) {
    assert(IsFinite(position));
    if (!IsFinite(position)) return;
    pendingPosition_ = position;
    hasPendingPosition_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    // Normalized so that a quaternion that has drifted from unit length still stands for a pure
    // rotation.
    pendingRotation_ = rotation.normalized();
    hasPendingRotation_ = true;
}

}  // namespace strike
