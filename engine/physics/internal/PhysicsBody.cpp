/*
 * Turns scaled collider geometry into tagged Bullet shapes and answers questions about the body
 * that holds them. BuildPart fills a part whose pose the caller sets; the transform methods then
 * combine pose, centre and centre of mass into what Bullet expects. A single-part body must have
 * its part before its transform is asked for.
 */
#include "engine/physics/internal/PhysicsBody.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletConvert.h"

namespace strike {
namespace {
std::unique_ptr<btCollisionShape> MakeShape(const ScaledShape& s) {
    switch (s.kind) {
        case ColliderGeometry::Kind::Box:
            return std::make_unique<btBoxShape>(ToBt(s.halfExtents));
        case ColliderGeometry::Kind::Sphere:
            return std::make_unique<btSphereShape>(s.radius);
        case ColliderGeometry::Kind::Capsule:
            // Bullet's capsule height runs between the two cap centres, hence twice the half
            // length; at zero length only a ball is left.
            if (s.halfLength <= 0) return std::make_unique<btSphereShape>(s.radius);
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, 2 * s.halfLength);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, 2 * s.halfLength);
            return std::make_unique<btCapsuleShape>(s.radius, 2 * s.halfLength);
    }
    return nullptr;
}
}  // namespace

void BuildPart(BodyPart& part, Collider* collider, const ColliderGeometry& geometry,
               const Vector3& scale, int layer, const std::uint32_t* layerRows) {
    part.collider = collider;
    part.scaled = ScaleShape(geometry, scale);
    part.localCenter = geometry.center;
    part.shape = MakeShape(part.scaled);
    // The shape keeps a raw pointer to the tag, and the tag points at the live matrix rows, so
    // later layer changes show through. On a rebuild the old shape is freed here, and a compound
    // listing it must be replaced.
    part.tag = std::make_unique<ShapeTag>(ShapeTag{collider, layer, layerRows});
    part.shape->setUserPointer(part.tag.get());
}

PhysicsBody::~PhysicsBody() {
    // The object refers to the shapes: it goes first.
    object.reset();
    compound.reset();
}

Collider* PhysicsBody::ColliderAt(int childIndex) const {
    if (kind != BodyKind::Rigid) return parts.empty() ? nullptr : parts.front().collider;
    if (childIndex < 0 || childIndex >= static_cast<int>(parts.size())) return nullptr;
    return parts[childIndex].collider;
}

bool PhysicsBody::IsDynamic() const {
    // The kind is tested first because static and controller bodies have no rigidbody to ask.
    return kind == BodyKind::Rigid && !rigidbody->isKinematic();
}

Vector3 PhysicsBody::VelocityForContacts() const {
    switch (kind) {
        case BodyKind::Rigid:
            return preStepVelocity;
        case BodyKind::Follower:
            return rigidbody && rigidbody->body_ ? rigidbody->body_->preStepVelocity : Vector3{};
        case BodyKind::Controller:
            return static_cast<const CharacterController*>(parts.front().collider)->velocity();
        case BodyKind::Static:
            break;
    }
    return {};
}

btTransform PhysicsBody::PartWorldTransform() const {
    const BodyPart& p = parts.front();
    // An upright shape ignores its object's rotation.
    const Quaternion rotation = p.scaled.upright ? Quaternion::identity() : p.pose.rotation;
    return ToBt(p.pose.TransformPoint(p.localCenter), rotation);
}

btTransform PhysicsBody::RigidWorldTransform() const {
    // Bullet puts a body's origin at its centre of mass, so the owner's own origin is shifted
    // there; WriteBack undoes this.
    return ToBt(pose.TransformPoint(centerOfMass), pose.rotation);
}

}  // namespace strike
