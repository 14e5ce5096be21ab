#pragma once
// Sphere-shaped collider. A non-uniform scale uses its largest axis.
#include "engine/physics/Collider.h"

namespace strike {

class SphereCollider : public Collider {
    STRIKE_TYPE(SphereCollider, Collider)
    static void Reflect(TypeBuilder<SphereCollider>& b);

    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& localCenter);
    float radius() const { return radius_; }  // metres; typical 0.5
    void SetRadius(float radius);             // > 0

    ColliderGeometry geometry() const override;

  private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace strike
