#pragma once
// The physics of one engine: a Bullet world stepped once per physics tick at
// fixedDeltaTime, the 32 × 32 layer collision matrix and the query settings. Made on first
// use (EngineContext::GetSystem<PhysicsWorld>()); the static Physics API reaches the one of
// the current engine.
//
// Each tick (PhysicsStep): transforms moved since the last tick are pushed to their bodies
// (static and kinematic colliders follow, dynamic bodies are teleported), layer changes are
// picked up, springs pull, Bullet steps once, dynamic bodies write their poses back to their
// transforms, and then the contact and trigger callbacks run — after every body has moved.
#include <cstddef>
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/core/Vector3.h"

namespace strike {

class EngineContext;
class PhysicsWorldImpl;

class PhysicsWorld : public EngineSystem {
  public:
    static constexpr SystemStage kStage = SystemStage::Physics;

    explicit PhysicsWorld(EngineContext& engine);
    ~PhysicsWorld() override;

    // The world of the thread's current engine, made on first use.
    static PhysicsWorld& Current();

    Vector3 gravity() const;  // metres per second squared; default (0, -9.81, 0)
    void SetGravity(const Vector3& g);

    // Layers 0..31. Takes effect for bodies already in the world.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // What QueryTriggerInteraction::UseGlobal means; true by default.
    bool queriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);

    // Pushes moved transforms to their bodies now instead of at the next tick, so queries
    // see them.
    void SyncTransforms();

    // Bullet collision objects in the world (a compound body counts once).
    std::size_t bodyCount() const;
    // Pairs of bodies whose bounds overlap and that may touch, as of the last tick: what
    // the narrow phase works through. Two static colliders never make one.
    std::size_t overlappingPairCount() const;

    void PhysicsStep(float dt) override;

    PhysicsWorldImpl& impl() { return *impl_; }

  private:
    std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace strike
