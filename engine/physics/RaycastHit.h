#pragma once
// What a physics query reports about the collider it hit.
#include "engine/core/Vector3.h"

namespace strike {

class Collider;
class Rigidbody;
class Transform;

// Whether a query hits trigger colliders. UseGlobal follows Physics::queriesHitTriggers()
// (true unless changed).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point;                   // world position of the hit on the collider's surface
    Vector3 normal;                  // surface normal there, unit length, facing the query
    float distance = 0;              // metres along the query direction from its origin
    Collider* collider = nullptr;    // valid until the end of the frame
    Rigidbody* rigidbody = nullptr;  // the collider's attached body, if any
    Transform* transform = nullptr;  // the body's transform, else the collider's
};

}  // namespace strike
