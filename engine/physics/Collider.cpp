/*
 * Ties a collider component to the physics world: enabling adds it, disabling or destroying
 * removes it, and a shape change in between rebuilds it. The link is body_, and while it is null
 * the removal and rebuild calls do nothing.
 */
#include "engine/physics/Collider.h"

#include "engine/core/EngineContext.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/ColliderMath.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace strike {

void Collider::Reflect(TypeBuilder<Collider>& b) {
    b.Field("isTrigger", &Collider::isTrigger_);
}

Collider::~Collider() {
    // Normally gone in OnDisable; a collider freed while still in the world leaves quietly.
    if (body_) body_->world.RemoveCollider(this, false);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return body_ ? body_->rigidbody : nullptr;
}

// Works from the component's own geometry and transform instead of the body, so it also answers
// while the collider is disabled or its body has not been synced yet.
Bounds Collider::bounds() const {
    ColliderGeometry g = geometry();
    SanitizeGeometry(g, {});
    const WorldPose pose = PoseOf(*transform());
    const ScaledShape shape = ScaleShape(g, pose.scale);
    return ShapeBounds(shape, pose.TransformPoint(g.center),
                       g.upright ? Quaternion::identity() : pose.rotation);
}

void Collider::OnEnable() {
    engine().GetSystem<PhysicsWorld>().impl().AddCollider(this);
}

void Collider::OnDisable() {
    if (body_) body_->world.RemoveCollider(this);
}

void Collider::ShapeChanged() {
    if (body_) body_->world.RebuildCollider(this);
}

}  // namespace strike
