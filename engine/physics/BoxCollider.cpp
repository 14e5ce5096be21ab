/*
 * Holds a box's centre and edge lengths, set through reflection or the setters, and hands them out
 * as a ColliderGeometry. A setter refuses a bad value, skips an unchanged one, and otherwise
 * stores it before calling ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include <cassert>

#include "engine/physics/internal/ColliderMath.h"

namespace strike {

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& b) {
    b.Field("center", &BoxCollider::center_);
    b.Field("size", &BoxCollider::size_).Range(kPositiveLength);
}

void BoxCollider::SetCenter(const Vector3& localCenter) {
    assert(IsFinite(localCenter));
    if (!IsFinite(localCenter)) return;
    if (center_ == localCenter) return;
    center_ = localCenter;
    ShapeChanged();
}

// One bad component rejects the whole size; with asserts compiled out, the old size simply stays.
void BoxCollider::SetSize(const Vector3& size) {
    const bool valid =
        IsPositiveLength(size.x) && IsPositiveLength(size.y) && IsPositiveLength(size.z);
    assert(valid && "box size must be positive");
    if (!valid) return;
    if (size_ == size) return;
    size_ = size;
    ShapeChanged();
}

ColliderGeometry BoxCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Box;
    g.center = center_;
    g.size = size_;
    return g;
}

}  // namespace strike
