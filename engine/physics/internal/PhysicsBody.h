#pragma once
// One Bullet collision object and the colliders it stands for. Static colliders, triggers
// riding with a rigid body and character controllers get one object each; a Rigidbody gets
// one object whose compound shape holds all its solid colliders.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/internal/ColliderMath.h"

namespace strike {

class Collider;
class Rigidbody;
class PhysicsWorldImpl;

enum class BodyKind {
    Static,      // no rigid body: follows its transform, never moved by the simulation
    Follower,    // a trigger collider of a rigid body: follows its transform, kinematic
    Controller,  // a character controller's capsule, moved by Move
    Rigid,       // a Rigidbody with its solid colliders as compound children
};

// The user pointer of every shape that stands for a collider: hits lead back to the
// component, and the compound child filter reads the layer.
struct ShapeTag {
    Collider* collider = nullptr;
    int layer = 0;
    const std::uint32_t* layerRows = nullptr;  // the world's collision matrix
};

struct BodyPart {
    Collider* collider = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<ShapeTag> tag;  // owned here so its address stays put
    ScaledShape scaled;
    Vector3 localCenter;  // the collider's center, in its object's space
    // Static, Follower, Controller: the collider's world pose. Rigid: its pose relative to
    // the Rigidbody's object.
    WorldPose pose;
};

class PhysicsBody {
  public:
    PhysicsBody(PhysicsWorldImpl& world, BodyKind kind) : world(world), kind(kind) {}
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    PhysicsWorldImpl& world;
    BodyKind kind;
    Rigidbody* rigidbody = nullptr;       // Rigid: its owner; Follower: the body it rides with
    std::vector<BodyPart> parts;          // Rigid: in compound child order; otherwise one
    std::vector<PhysicsBody*> followers;  // Rigid: the bodies of its trigger colliders
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> object;
    WorldPose pose;           // Rigid: the owner's transform as last pushed or written
    Vector3 centerOfMass;     // Rigid: in the owner's local space
    Vector3 preStepVelocity;  // Rigid: linear velocity before the current step
    int group = 0;            // broadphase filter the object was added with
    int mask = 0;

    // The collider of a hit or contact; `childIndex` matters only for compound bodies.
    Collider* ColliderAt(int childIndex) const;
    // Non-kinematic rigid body.
    bool IsDynamic() const;
    // Linear velocity before the step, for contact reports.
    Vector3 VelocityForContacts() const;
    // Where a single-part body's object goes for its collider's world pose.
    btTransform PartWorldTransform() const;
    // The Rigid object's world transform: the owner's rotation at its centre of mass.
    btTransform RigidWorldTransform() const;
};

// A Bullet shape for a scaled collider shape, tagged for `collider`.
void BuildPart(BodyPart& part, Collider* collider, const ColliderGeometry& geometry,
               const Vector3& scale, int layer, const std::uint32_t* layerRows);

}  // namespace strike
