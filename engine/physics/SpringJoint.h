#pragma once
// Pulls this object's Rigidbody and a connected body together like a spring once their
// anchors are more than maxDistance apart. Without a connected body the other end is fixed
// at connectedAnchor in world space. Forces are applied every physics tick, before the step.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace strike {

class Rigidbody;

class SpringJoint : public Behaviour {
    STRIKE_TYPE(SpringJoint, Behaviour)
    static void Reflect(TypeBuilder<SpringJoint>& b);

    Vector3 anchor;           // this end, in this object's local space
    Vector3 connectedAnchor;  // the other end, in the connected body's local space
    // When set, connecting a body puts connectedAnchor where this anchor is at that moment.
    bool autoConfigureConnectedAnchor = true;
    float spring = 10;      // newtons per metre of stretch beyond maxDistance; typical 10..100
    float damper = 0.2f;    // newtons per metre per second of stretching speed
    float maxDistance = 0;  // metres of slack before the spring pulls

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    // Null lets go.
    void SetConnectedBody(Rigidbody* body);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorldImpl;
    // Called by the world each tick before the step.
    void ApplyForces();

    Ref<Rigidbody> connectedBody_;
};

}  // namespace strike
