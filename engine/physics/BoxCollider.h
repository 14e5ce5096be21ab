#pragma once
// Box-shaped collider. Size is in the object's local space (scaled by its transform).
#include "engine/physics/Collider.h"

namespace strike {

class BoxCollider : public Collider {
    STRIKE_TYPE(BoxCollider, Collider)
    static void Reflect(TypeBuilder<BoxCollider>& b);

    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& localCenter);
    Vector3 size() const { return size_; }  // edge lengths, metres; typical (1, 1, 1)
    void SetSize(const Vector3& size);      // each component > 0

    ColliderGeometry geometry() const override;

  private:
    Vector3 center_;
    Vector3 size_{1, 1, 1};
};

}  // namespace strike
