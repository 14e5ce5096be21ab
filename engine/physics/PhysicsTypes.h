#pragma once

namespace strike {

// Registers the physics components (Rigidbody, the colliders, CharacterController,
// SpringJoint) with the type registry.
void RegisterPhysicsTypes();

}  // namespace strike
