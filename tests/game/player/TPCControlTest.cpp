/*
 * Drives a character mover by input axes alone and reads back its position, its facing and the
 * values it passes to the animator. The fixture registers a small controller with the two float
 * parameters the mover writes, then puts the animator and the mover on the same object.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "game/player/TPCControl.h"
#include "tests/game/player/PlayerTestKit.h"

namespace strike {
namespace {

class TPCControlTest : public testkit::PlayerFixture {
  protected:
    TPCControlTest() {
        AnimatorController c;
        c.name = "Walker";
        c.AddParameter("Speed", AnimatorParameterType::Float);
        c.AddParameter("Direction", AnimatorParameterType::Float);
        c.AddState("Idle");
        engine.GetSystem<AnimationSystem>().library().AddController(std::move(c));
        GameObject* body = GameObject::Create("Walker");
        anim = body->AddComponent<Animator>();
        // The controller is chosen by name, so this has to match the one registered above.
        anim->controller = "Walker";
        mover = body->AddComponent<TPCControl>();
        mover->animSpeed = 1.5f;
    }
    Animator* anim;
    TPCControl* mover;
};

TEST_F(TPCControlTest, TheAxesMoveAlongItsFacingFasterForwardThanBack) {
    struct Case {
        float vertical;
        float speed;  // units per second along +Z
    };
    // Full push gives 2.8 units forward but only 0.72 back. A slight push of 0.05 moves 0.05
    // units, not the 0.14 that scaling 2.8 would give.
    for (const Case c : {Case{1, 2.8f}, Case{-1, -0.72f}, Case{0.05f, 0.05f}}) {
        SCOPED_TRACE(c.vertical);
        mover->transform()->SetPosition({});
        input.SetAxis("Vertical", c.vertical);
        engine.StepSeconds(1);
        EXPECT_NEAR(mover->transform()->position().z, c.speed, 0.03f * std::fabs(c.speed) + 1e-3f);
        EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), c.vertical);
        EXPECT_FLOAT_EQ(anim->speed, 1.5f);
    }
    input.SetAxis("Vertical", 0);
    engine.StepFrames(1);
    EXPECT_EQ(mover->anim.get(), anim);
}

TEST_F(TPCControlTest, TheHorizontalAxisTurnsItEachPhysicsTick) {
    input.SetAxis("Horizontal", 1);
    engine.StepSeconds(0.2f);  // 10 ticks of 2.7 degrees
    input.SetAxis("Horizontal", 0);
    // 10 * 2.7 is 27, and the tolerance allows for one tick more or less.
    EXPECT_NEAR(mover->transform()->eulerAngles().y, 27, 2.7f);
    // No frame has run since the axis went back to 0, so the animator still holds 1.
    EXPECT_FLOAT_EQ(anim->GetFloat("Direction"), 1);
    // Turned right, forward now leans toward +X.
    input.SetAxis("Vertical", 1);
    engine.StepSeconds(0.5f);
    EXPECT_GT(mover->transform()->position().x, 0);
}

}  // namespace
}  // namespace strike
