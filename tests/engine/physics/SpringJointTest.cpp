/*
 * Drags a gravity-free box with a spring joint on a kinematic body and checks the three states of
 * the joint: stretched, slack and released.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/SpringJoint.h"

namespace strike {
namespace {

class SpringJointTest : public PhysicsTest {};

TEST_F(SpringJointTest, PullsAConnectedBodyToWithinMaxDistanceOfAMovingAnchor) {
    GameObject* dragger = GameObject::Create("Rigidbody dragger");
    dragger->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* joint = dragger->AddComponent<SpringJoint>();
    joint->spring = 75;
    joint->damper = 1;
    joint->maxDistance = 0.5f;

    Rigidbody* prop = Dynamic(Box("prop", {0, 0, 0}, {0.5f, 0.5f, 0.5f}), 1, false);
    // Strong drag damps the swing, so the box settles near the edge of the slack instead of
    // bouncing around the anchor.
    prop->SetDrag(10);
    joint->SetConnectedBody(prop);  // grabbed where the dragger is: the prop's centre
    EXPECT_EQ(joint->connectedAnchor, Vector3::zero());

    dragger->transform()->SetPosition({3, 0, 0});
    Ticks(10);
    // The box starts 3 away, so after ten ticks it must have gained at least 0.1.
    EXPECT_LT(Vector3::Distance(prop->transform()->position(), {3, 0, 0}), 2.9f);
    EXPECT_GT(prop->velocity().x, 0);
    Ticks(200);
    EXPECT_LE(Vector3::Distance(prop->transform()->position(), {3, 0, 0}), 0.5f + 0.05f);

    // Within the slack nothing pulls.
    prop->SetVelocity({0, 0, 0});
    // 0.4 is inside maxDistance, so even the exact zero velocity must survive 20 ticks.
    dragger->transform()->SetPosition(prop->transform()->position() + Vector3(0.4f, 0, 0));
    Ticks(20);
    EXPECT_EQ(prop->velocity(), Vector3::zero());

    joint->SetConnectedBody(nullptr);  // let go
    const Vector3 released = prop->transform()->position();
    // Far outside the slack, so a joint that still held the box would visibly drag it along.
    dragger->transform()->SetPosition({10, 0, 0});
    Ticks(20);
    EXPECT_EQ(prop->transform()->position(), released);
}

}  // namespace
}  // namespace strike
