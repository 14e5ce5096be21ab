/*
 * Asks the type registry for the physics component types one by one, the Collider base ahead of
 * the shapes derived from it; a further component type needs its own line here.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"

namespace strike {

void RegisterPhysicsTypes() {
    TypeRegistry::Of<Rigidbody>();
    TypeRegistry::Of<Collider>();
    TypeRegistry::Of<BoxCollider>();
    TypeRegistry::Of<SphereCollider>();
    TypeRegistry::Of<CapsuleCollider>();
    TypeRegistry::Of<CharacterController>();
    TypeRegistry::Of<SpringJoint>();
}

}  // namespace strike
