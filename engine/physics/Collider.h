#pragma once
// Base of the shapes that take part in physics: box, sphere, capsule and the character
// controller. A collider with no Rigidbody on its object or an ancestor is static and
// follows its transform when moved (checked once per physics tick). Colliders under one
// Rigidbody form a single compound body; trigger colliders report overlaps instead of
// colliding. Enabling the component (or activating its object) adds it to the world at once;
// disabling, deactivating or destroying it (at the end of that frame's update) removes it at
// once, and right after it has left, the colliders it was touching get their exit callbacks
// (the leaving collider's own object gets none).
#include "engine/core/Behaviour.h"
#include "engine/physics/Bounds.h"

namespace strike {

class PhysicsBody;
class PhysicsWorldImpl;
class Rigidbody;

// A collider's shape in its object's local space, before the object's scale.
struct ColliderGeometry {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 center;         // metres, local
    Vector3 size{1, 1, 1};  // box edge lengths, metres
    float radius = 0.5f;    // sphere and capsule, metres
    float height = 2;       // capsule length including both caps, metres
    int axis = 1;           // capsule axis: 0 X, 1 Y, 2 Z
    bool upright = false;   // the shape keeps world up whatever the object's rotation
};

class Collider : public Behaviour {
    STRIKE_TYPE(Collider, Behaviour)
    static void Reflect(TypeBuilder<Collider>& b);
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The Rigidbody this collider moves with; null for a static collider or one not in the
    // world (disabled, inactive).
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape, from the transform as it is now.
    Bounds bounds() const;
    virtual ColliderGeometry geometry() const = 0;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // Subclasses call this after a shape setter; the world rebuilds the shape at once.
    void ShapeChanged();
    PhysicsBody* physicsBody() const { return body_; }  // null while not in the world

  private:
    friend class PhysicsWorldImpl;
    friend class PhysicsBody;
    bool isTrigger_ = false;
    PhysicsBody* body_ = nullptr;  // set while in the world
};

}  // namespace strike
