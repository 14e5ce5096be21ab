#pragma once
// A simulated body. The colliders on its object and on descendants without a Rigidbody of
// their own form its shape. A dynamic body is moved by the physics step and writes its pose
// to the transform after each tick; moving the transform yourself teleports it at the next
// tick. A kinematic body follows its transform and pushes dynamic bodies it moves into.
// Units: metres, kilograms, seconds; forces in newtons.
#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"

namespace strike {

class PhysicsBody;
class PhysicsWorldImpl;

enum class ForceMode {
    Force,          // continuous, newtons: applied over the next physics tick
    Acceleration,   // continuous, metres per second squared, whatever the mass
    Impulse,        // instant, newton-seconds: velocity changes by impulse / mass
    VelocityChange  // instant, metres per second, whatever the mass
};

class Rigidbody : public Behaviour {
    STRIKE_TYPE(Rigidbody, Behaviour)
    static void Reflect(TypeBuilder<Rigidbody>& b);
    ~Rigidbody() override;

    float mass() const { return mass_; }  // kilograms; typical 1 (prop) to 80 (person)
    void SetMass(float kilograms);        // > 0
    // Linear drag, 1/s: each second of motion keeps about 1 / (1 + drag) of the speed.
    float drag() const { return drag_; }                // typical 0; 10 makes a held prop sluggish
    void SetDrag(float drag);                           // >= 0
    float angularDrag() const { return angularDrag_; }  // default 0.05
    void SetAngularDrag(float drag);                    // >= 0
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on);
    bool freezeRotation() const { return freezeRotation_; }  // true: forces never turn it
    void SetFreezeRotation(bool on);

    Vector3 velocity() const;  // metres per second, world space
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second about each world axis
    void SetAngularVelocity(const Vector3& w);
    // Centre of mass in the object's local space. By default the volume-weighted centre of
    // the colliders; setting it fixes it until ResetCenterOfMass.
    Vector3 centerOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // The body's pose as the simulation has it (equal to the transform after each tick).
    Vector3 position() const;
    Quaternion rotation() const;
    // Velocity of the body's material at a world point (includes spin).
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // Forces are ignored by kinematic bodies and bodies not in the world.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);
    // Force applied at a world point: pushes and, off the centre of mass, spins.
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    // A blast at `position`: `force` at the body's nearest point, falling off linearly to
    // zero at `radius` metres (radius 0: full force at any distance), nothing beyond it. The
    // push points away from the blast lowered by `upwardsModifier` metres, which lifts what
    // it hits. Typical: force 15 × mass as an impulse, radius 5, modifier 3.
    void AddExplosionForce(float force, const Vector3& position, float radius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);
    // Moves the body to a pose at the next physics tick (kinematic bodies push on the way).
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorldImpl;
    friend class PhysicsBody;
    void PropertiesChanged();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    Vector3 centerOfMass_;
    bool centerOfMassSet_ = false;
    // Held while the body is out of the world, handed to it when it enters.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    bool hasPendingPosition_ = false;
    bool hasPendingRotation_ = false;
    Vector3 pendingPosition_;
    Quaternion pendingRotation_;
    PhysicsBody* body_ = nullptr;
};

}  // namespace strike
