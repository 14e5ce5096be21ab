#pragma once
// What physics callbacks carry. Filled by the physics world after each step.
#include <vector>

#include "engine/core/Vector3.h"

namespace strike {

class Collider;
class Rigidbody;
class GameObject;
class Transform;
class CharacterController;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // pointing from the other collider towards this one
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0;
};

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other body, if it has one
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;
};

struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vector3 point;
    Vector3 normal;
    Vector3 moveDirection;
    float moveLength = 0;
};

}  // namespace strike
