/*
 * Forwards the public physics world interface to PhysicsWorldImpl, which holds the settings and
 * does the stepping, so that users of the header need not see it.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/EngineContext.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace strike {

PhysicsWorld::PhysicsWorld(EngineContext& engine)
    : impl_(std::make_unique<PhysicsWorldImpl>(engine)) {}

// Defaulted here and not in the header because unique_ptr can only delete PhysicsWorldImpl where
// its full definition is known.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() {
    return EngineContext::Current().GetSystem<PhysicsWorld>();
}

Vector3 PhysicsWorld::gravity() const {
    return impl_->gravity();
}
void PhysicsWorld::SetGravity(const Vector3& g) {
    impl_->SetGravity(g);
}
// The matrix stores which layers collide, the opposite of this interface, so the flag is inverted
// here and again in GetIgnoreLayerCollision.
void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    impl_->SetLayersCollide(layerA, layerB, !ignore);
}
bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return !impl_->LayersCollide(layerA, layerB);
}
bool PhysicsWorld::queriesHitTriggers() const {
    return impl_->queriesHitTriggers;
}
void PhysicsWorld::SetQueriesHitTriggers(bool hit) {
    impl_->queriesHitTriggers = hit;
}
void PhysicsWorld::SyncTransforms() {
    impl_->SyncTransforms();
}
std::size_t PhysicsWorld::bodyCount() const {
    return impl_->bodyCount();
}
std::size_t PhysicsWorld::overlappingPairCount() const {
    return impl_->overlappingPairCount();
}
void PhysicsWorld::PhysicsStep(float dt) {
    impl_->Step(dt);
}

}  // namespace strike
