/*
 * Holds a sphere's local centre and radius: the setters turn away bad values and call ShapeChanged
 * only when the value differs, and geometry() hands both out without the object's scale.
 */
#include "engine/physics/SphereCollider.h"

#include <cassert>

#include "engine/physics/internal/ColliderMath.h"

namespace strike {

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& b) {
    b.Field("center", &SphereCollider::center_);
    b.Field("radius", &SphereCollider::radius_).Range(kPositiveLength);
}

void SphereCollider::SetCenter(const Vector3& localCenter) {
    assert(IsFinite(localCenter));
    // With NDEBUG the assert is compiled out, so this return is what keeps a NaN or infinite
    // centre from being stored.
    if (!IsFinite(localCenter)) return;
    if (center_ == localCenter) return;
    center_ = localCenter;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    assert(IsPositiveLength(radius) && "sphere radius must be positive");
    if (!IsPositiveLength(radius)) return;
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

ColliderGeometry SphereCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Sphere;
    g.center = center_;
    g.radius = radius_;
    return g;
}

}  // namespace strike
