#pragma once
// The Bullet side of PhysicsWorld: the dynamics world, the bodies standing for the enabled
// colliders and rigid bodies, the layer matrix, the per-tick sync and the step.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/internal/PhysicsBody.h"
#include "engine/physics/internal/WorldQueries.h"

namespace strike {

class Collider;
class EngineContext;
class GameObject;
class Rigidbody;
class SpringJoint;

class PhysicsWorldImpl {
  public:
    explicit PhysicsWorldImpl(EngineContext& engine);
    ~PhysicsWorldImpl();
    PhysicsWorldImpl(const PhysicsWorldImpl&) = delete;
    PhysicsWorldImpl& operator=(const PhysicsWorldImpl&) = delete;

    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& g);
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    // The layers an object's colliders collide with.
    std::uint32_t LayerRow(const GameObject* go) const;
    bool queriesHitTriggers = true;

    // Component hooks: enable, disable, and a shape or property change.
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c, bool notifyPartners = true);
    void RebuildCollider(Collider* c);
    void AddRigidbody(Rigidbody* rb);
    void RemoveRigidbody(Rigidbody* rb);
    void RefreshRigidbody(Rigidbody* rb);
    void AddJoint(SpringJoint* joint);
    void RemoveJoint(SpringJoint* joint);
    // Puts a body's object where its collider's transform is now.
    void SyncBody(PhysicsBody& body);

    void SyncTransforms();
    void Step(float dt);

    btDiscreteDynamicsWorld& dynamicsWorld() { return *world_; }
    const btDiscreteDynamicsWorld& dynamicsWorld() const { return *world_; }
    WorldQueries& queries() { return queries_; }
    std::size_t bodyCount() const;
    std::size_t overlappingPairCount() const;

  private:
    void Place(Collider* c);
    void Unplace(Collider* c);
    PhysicsBody* CreateSingle(BodyKind kind, Collider* c, Rigidbody* owner);
    void AddPart(PhysicsBody& body, Collider* c);
    // Rebuilds a rigid body's compound, mass and filter; `reshape` also remakes every part's
    // shape from its collider (after a scale change).
    void RebuildRigid(PhysicsBody& body, bool reshape);
    void ConfigureRigid(PhysicsBody& body);
    void ApplyDamping(PhysicsBody& body);
    void AddToWorld(PhysicsBody& body);
    void DestroyBody(PhysicsBody* body);
    void ComputeFilter(const PhysicsBody& body, int& group, int& mask) const;
    void RefreshFilter(PhysicsBody& body);
    // Returns true when the collider must be rebuilt: its scale changed, or it was moved out
    // from under the rigid body it rides with.
    bool SyncSingle(PhysicsBody& body);
    // Returns true when the whole body must be reshaped; colliders moved out from under it
    // are added to `detached`, to be placed again.
    bool SyncRigid(PhysicsBody& body, std::vector<Collider*>& detached);
    void SyncAll();
    void WriteBack();
    Rigidbody* OwnerOf(const Collider* c) const;
    // Layers outside 0..31 count as layer 0.
    static int LayerOf(const GameObject* go);

    Vector3 gravity_{0, -9.81f, 0};
    std::array<std::uint32_t, 32> layerRows_;
    float dampingStep_;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    // Kept in creation order so runs with the same history step identically.
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::vector<SpringJoint*> joints_;
    ContactTracker contacts_;
    WorldQueries queries_;
};

}  // namespace strike
