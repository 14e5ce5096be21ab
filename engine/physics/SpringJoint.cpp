/*
 * Turns two anchor points into a damped spring that acts only when stretched past its slack.
 * OnEnable repairs the settings and then registers the joint with the physics world; OnDisable
 * takes it out again. ApplyForces keeps nothing between ticks: each call works out both anchors
 * from the current transforms.
 */
#include "engine/physics/SpringJoint.h"

#include <cmath>
#include <string>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/ColliderMath.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace strike {
namespace {
bool NotNegative(float v) {
    return kZeroOrMore.Contains(v);
}

// A kinematic or disabled body takes no force, but ApplyForces still uses its transform and
// velocity as the far end of the spring.
bool Simulated(const Rigidbody* rb) {
    return rb && rb->isActiveAndEnabled() && !rb->isKinematic();
}
}  // namespace

void SpringJoint::Reflect(TypeBuilder<SpringJoint>& b) {
    b.Field("connectedBody", &SpringJoint::connectedBody_);
    b.Field("anchor", &SpringJoint::anchor);
    b.Field("connectedAnchor", &SpringJoint::connectedAnchor);
    b.Field("autoConfigureConnectedAnchor", &SpringJoint::autoConfigureConnectedAnchor);
    b.Field("spring", &SpringJoint::spring).Range(kZeroOrMore);
    b.Field("damper", &SpringJoint::damper).Range(kZeroOrMore);
    b.Field("maxDistance", &SpringJoint::maxDistance).Range(kZeroOrMore);
}

void SpringJoint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    if (!autoConfigureConnectedAnchor) return;
    // The anchor goes to world space first. With a null body it stays there, which is how
    // ApplyForces reads connectedAnchor when nothing is connected.
    const Vector3 here = transform()->TransformPoint(anchor);
    connectedAnchor = body ? body->transform()->InverseTransformPoint(here) : here;
}

void SpringJoint::OnEnable() {
    const std::string owner = "SpringJoint on '" + gameObject()->name + "'";
    ReplaceIfBad(spring, NotNegative(spring), 10, owner, "spring must be zero or more");
    ReplaceIfBad(damper, NotNegative(damper), 0.2f, owner, "damper must be zero or more");
    ReplaceIfBad(maxDistance, NotNegative(maxDistance), 0, owner,
                 "maxDistance must be zero or more");
    engine().GetSystem<PhysicsWorld>().impl().AddJoint(this);
}

void SpringJoint::OnDisable() {
    engine().GetSystem<PhysicsWorld>().impl().RemoveJoint(this);
}

void SpringJoint::ApplyForces() {
    Rigidbody* own = GetComponent<Rigidbody>();
    Rigidbody* other = connectedBody_.get();
    const bool pullOwn = Simulated(own), pullOther = Simulated(other);
    if (!pullOwn && !pullOther) return;
    const Vector3 a = transform()->TransformPoint(anchor);
    const Vector3 b = other ? other->transform()->TransformPoint(connectedAnchor) : connectedAnchor;
    const Vector3 apart = a - b;
    const float distance = apart.magnitude();
    // Inside the slack even the damper is off. The second test avoids dividing by almost zero when
    // the anchors coincide and maxDistance is 0.
    if (distance <= maxDistance || distance < 1e-6f) return;
    const Vector3 axis = apart / distance;  // from b towards a
    const Vector3 va = own ? own->GetPointVelocity(a) : Vector3::zero();
    const Vector3 vb = other ? other->GetPointVelocity(b) : Vector3::zero();
    // With spring 10, slack 1, distance 3, damper 0.2 and the anchors separating at 2 m/s, this
    // gives 10 * 2 + 0.2 * 2 = 20.4 N. Closing speed counts as negative.
    const float pull = spring * (distance - maxDistance) + damper * Vector3::Dot(va - vb, axis);
    // Drops a NaN or infinite result, for example from a field written after OnEnable checked it,
    // before it reaches a body.
    if (!std::isfinite(pull)) return;
    if (pullOther) other->AddForceAtPosition(axis * pull, b);
    if (pullOwn) own->AddForceAtPosition(-axis * pull, a);
}

}  // namespace strike
