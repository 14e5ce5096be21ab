/*
 * Holds a capsule's centre, radius, height and axis, and describes them as a ColliderGeometry. The
 * setters share one order: assert, refuse a bad value, return early if nothing changed, then store
 * and call ShapeChanged, so the new value is in place when that runs.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cassert>

#include "engine/physics/internal/ColliderMath.h"

namespace strike {

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& b) {
    b.Field("center", &CapsuleCollider::center_);
    b.Field("radius", &CapsuleCollider::radius_).Range(kPositiveLength);
    b.Field("height", &CapsuleCollider::height_).Range(kPositiveLength);
    b.Field("direction", &CapsuleCollider::direction_).Range(kAxisIndex);
}

void CapsuleCollider::SetCenter(const Vector3& localCenter) {
    assert(IsFinite(localCenter));
    if (!IsFinite(localCenter)) return;
    if (center_ == localCenter) return;
    center_ = localCenter;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    assert(IsPositiveLength(radius) && "capsule radius must be positive");
    if (!IsPositiveLength(radius)) return;
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    assert(IsPositiveLength(height) && "capsule height must be positive");
    if (!IsPositiveLength(height)) return;
    if (height_ == height) return;  // callers may set it every tick
    height_ = height;
    ShapeChanged();
}

// The assert spells out 0 to 2 while the check that remains in release builds uses kAxisIndex, as
// Reflect does; change them together.
void CapsuleCollider::SetDirection(int axis) {
    assert(axis >= 0 && axis <= 2 && "capsule direction is 0, 1 or 2");
    if (!kAxisIndex.Contains(axis)) return;
    if (direction_ == axis) return;
    direction_ = axis;
    ShapeChanged();
}

// Built afresh from the current fields on each call, so a copy kept by a caller does not follow
// later setter calls.
ColliderGeometry CapsuleCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Capsule;
    g.center = center_;
    g.radius = radius_;
    g.height = height_;
    g.axis = direction_;
    return g;
}

}  // namespace strike
