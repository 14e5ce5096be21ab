#pragma once
// Capsule-shaped collider: a cylinder with a half sphere on each end, along a local axis.
#include "engine/physics/Collider.h"

namespace strike {

class CapsuleCollider : public Collider {
    STRIKE_TYPE(CapsuleCollider, Collider)
    static void Reflect(TypeBuilder<CapsuleCollider>& b);

    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& localCenter);
    float radius() const { return radius_; }  // metres; typical 0.5
    void SetRadius(float radius);             // > 0
    // Full length including both caps, metres; typical 2. Shorter than 2 × radius acts as
    // a sphere.
    float height() const { return height_; }
    void SetHeight(float height);                 // > 0
    int direction() const { return direction_; }  // axis: 0 X, 1 Y (default), 2 Z
    void SetDirection(int axis);

    ColliderGeometry geometry() const override;

  private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

}  // namespace strike
