/*
 * Runs Animator components through whole engine frames and checks both what the state machine
 * reports and the pitch that the clips write into a probe component. Helpers put clips and a
 * controller into the shared library, and Rig attaches an Animator that refers to the controller
 * by name. Tests then set parameters, step frames or seconds, and read the result, so a transition
 * shows only after a step. The clips hold or ramp to different pitches, which lets one number tell
 * which state or mix is playing.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <string>

#include "AnimationTestKit.h"

namespace strike {
namespace {

using testkit::FieldClip;
using testkit::Hold;
using testkit::KickProbe;

class AnimatorTest : public testkit::AnimationFixture {
  protected:
    // Stores just the controller's name, so it may be called before that controller is in the
    // library. The returned pointer is borrowed from the rig.
    Animator* Rig(const std::string& controllerName) {
        GameObject* rig = MakeRig();
        Animator* a = rig->AddComponent<Animator>();
        a->controller = controllerName;
        return a;
    }

    // A hero model: idle, and a selection pose shown while "SelectionBool" is set.
    void AddHero() {
        // A failed ASSERT leaves this helper but not the calling test, which would go on with a
        // partly filled library.
        ASSERT_TRUE(library.AddClip(Hold("HeroIdle", 0)));
        ASSERT_TRUE(library.AddClip(Hold("HeroPose", 10, 1, WrapMode::Once)));
        AnimatorController c;
        c.name = "Hero";
        c.AddParameter("SelectionBool", AnimatorParameterType::Bool);
        c.AddState("Idle", "HeroIdle");
        c.AddState("Selected", "HeroPose");
        c.AddTransition("Idle", "Selected", {{"SelectionBool", ConditionMode::IsTrue}}, 0.2f);
        c.AddTransition("Selected", "Idle", {{"SelectionBool", ConditionMode::IsFalse}}, 0.2f);
        ASSERT_TRUE(library.AddController(std::move(c)));
    }

    // A mover: idle / walk / run blended by "Speed"; each clip ramps pitch 0 -> peak over
    // its own length, so the blend shows both the weights and the shared phase.
    void AddMover() {
        ASSERT_TRUE(library.AddClip(FieldClip("idle", "pitch", {{0, 0}, {2, 0}}, WrapMode::Loop)));
        ASSERT_TRUE(library.AddClip(FieldClip("walk", "pitch", {{0, 0}, {1, 10}}, WrapMode::Loop)));
        ASSERT_TRUE(
            library.AddClip(FieldClip("run", "pitch", {{0, 0}, {0.5f, 30}}, WrapMode::Loop)));
        AnimatorController c;
        c.name = "Mover";
        c.AddParameter("Speed", AnimatorParameterType::Float);
        AnimatorState& move = c.AddState("Move");
        move.blendParameter = "Speed";
        // Each number is the Speed at which that clip plays alone. Speed 2 lies halfway between
        // walk at 1 and run at 3, so each gets half the weight.
        move.blend = {{"run", 3}, {"idle", 0}, {"walk", 1}};  // any order
        ASSERT_TRUE(library.AddController(std::move(c)));
    }
};

TEST_F(AnimatorTest, BoolStartsACrossFadeAndTheStateChangesWhenItEnds) {
    AddHero();
    Animator* a = Rig("Hero");
    engine.StepFrames(1);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_TRUE(a->IsInState("Base Layer.Idle"));

    a->SetBool("SelectionBool", true);
    engine.StepFrames(1);
    EXPECT_TRUE(a->IsInTransition());
    EXPECT_EQ(a->GetCurrentStateName(), "Idle");
    EXPECT_EQ(a->GetNextStateName(), "Selected");

    engine.StepSeconds(0.1f);
    // Idle holds 0 and the pose 10, so half a fade gives 5. The tolerance of 0.1 is 1% of the
    // fade, or 2 ms, so the frame that starts the fade must add next to nothing to its progress.
    EXPECT_NEAR(probe->pitch, 5.0f, 0.1f);  // halfway through the 0.2 s fade
    engine.StepSeconds(0.1f);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_EQ(a->GetCurrentStateName(), "Selected");
    EXPECT_FLOAT_EQ(probe->pitch, 10.0f);

    // Holding the bool keeps the pose; clearing it goes back.
    engine.StepSeconds(2);
    EXPECT_TRUE(a->IsInState("Selected"));
    a->SetBool("SelectionBool", false);
    // Leaves room for the frame that notices the change as well as the 0.2 s fade.
    engine.StepSeconds(0.25f);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_FLOAT_EQ(probe->pitch, 0.0f);
    EXPECT_FALSE(a->GetBool("SelectionBool"));
}

struct BlendCase {
    const char* name;  // the test's name
    float speed;
    // Weighted sum of the clips' pitches at their own middles: idle 0, walk 5, run 15. Speed 0.5
    // mixes idle and walk equally, so 0.5 * 0 + 0.5 * 5 = 2.5.
    float pitchAtHalfCycle;
};

class AnimatorBlendTest : public AnimatorTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(AnimatorBlendTest, SpeedBlendsNeighbouringClipsInStep) {
    AddMover();
    Animator* a = Rig("Mover");
    a->SetFloat("Speed", GetParam().speed);
    // Run to the middle of a cycle: the blended length is the weighted clip lengths.
    const AnimatorController& c = *a->runtimeController();
    ASSERT_EQ(c.states.size(), 1u);
    // The small margin accepts a sum of frame times that rounds to just under 0.5. The cap of 600
    // frames ends the loop if time stands still.
    for (int i = 0; i < 600 && a->GetCurrentNormalizedTime() < 0.5f - 1e-4f; ++i)
        engine.StepFrames(1);
    EXPECT_NEAR(a->GetCurrentNormalizedTime(), 0.5f, 0.03f);
    // Sampled at the shared phase, not at each clip's own time.
    const float phase = a->GetCurrentNormalizedTime();
    // The ramps start at 0 and are linear, so pitch grows in proportion to phase. If the loop
    // stops at phase 0.51 with speed 2, the expected pitch is 10 * 0.51 / 0.5 = 10.2.
    const float expected = GetParam().pitchAtHalfCycle * phase / 0.5f;
    EXPECT_NEAR(probe->pitch, expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, AnimatorBlendTest,
    ::testing::Values(BlendCase{"IdleAlone", 0, 0}, BlendCase{"HalfIdleHalfWalk", 0.5f, 2.5f},
                      BlendCase{"HalfWalkHalfRun", 2, 10},  // half walk (5), half run (15)
                      BlendCase{"PastTheLastRunAlone", 5, 15}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, BlendCycleLengthFollowsTheWeights) {
    AddMover();
    Animator* a = Rig("Mover");
    a->SetFloat("Speed", 2);  // walk 1 s and run 0.5 s at half each: 0.75 s a cycle
    engine.StepSeconds(0.45f);
    // 0.45 s of a 0.75 s cycle is 0.6.
    EXPECT_NEAR(a->GetCurrentNormalizedTime(), 0.6f, 1e-3f);
    a->speed = 2;
    engine.StepSeconds(0.15f);
    // At double speed 0.15 s counts as 0.3 s, which adds 0.3 / 0.75 = 0.4 to the 0.6. A time
    // wrapped back to 0 at the end of the cycle would fail here.
    EXPECT_NEAR(a->GetCurrentNormalizedTime(), 1.0f, 1e-3f);
}

TEST_F(AnimatorTest, FloatThresholdsTriggersAndExitTime) {
    // Pitch 0, 1 and 5 identify Idle, Walk and Fire in the checks below.
    ASSERT_TRUE(library.AddClip(Hold("still", 0)));
    ASSERT_TRUE(library.AddClip(Hold("walking", 1)));
    ASSERT_TRUE(library.AddClip(FieldClip("shot", "pitch", {{0, 5}, {0.5f, 5}})));
    AnimatorController c;
    c.name = "Walker";
    c.AddParameter("Speed", AnimatorParameterType::Float);
    c.AddParameter("Shoot", AnimatorParameterType::Trigger);
    c.AddState("Idle", "still");
    c.AddState("Walk", "walking");
    c.AddState("Fire", "shot");
    c.AddTransition("Idle", "Walk", {{"Speed", ConditionMode::Greater, 0.1f}}, 0);
    c.AddTransition("Walk", "Idle", {{"Speed", ConditionMode::Less, 0.1f}}, 0);
    c.AddTransition(std::string(AnimatorTransition::kAnyState), "Fire", {{"Shoot"}}, 0);
    // With no conditions, reaching the end of the clip is what lets this transition go.
    c.AddTransition("Fire", "Idle", {}, 0).hasExitTime = true;
    ASSERT_TRUE(library.AddController(std::move(c)));
    Animator* a = Rig("Walker");

    a->SetFloat("Speed", 0.1f);  // not above the threshold
    engine.StepFrames(2);
    EXPECT_TRUE(a->IsInState("Idle"));
    a->SetFloat("Speed", 0.5f);
    engine.StepFrames(1);
    EXPECT_TRUE(a->IsInState("Walk"));
    EXPECT_FLOAT_EQ(probe->pitch, 1.0f);

    // "Any State" goes first: the trigger wins over the speed drop in the same frame.
    a->SetFloat("Speed", 0);
    a->SetTrigger("Shoot");
    engine.StepFrames(1);
    EXPECT_TRUE(a->IsInState("Fire"));
    EXPECT_FLOAT_EQ(probe->pitch, 5.0f);
    // The trigger was used up: Fire plays to its end (0.5 s) once, then leaves by exit time.
    engine.StepSeconds(0.45f);
    EXPECT_TRUE(a->IsInState("Fire"));
    // Now 0.55 s past the entry frame, beyond the 0.5 s clip. Speed is still 0, so Idle stays put
    // instead of passing on to Walk.
    engine.StepSeconds(0.1f);
    EXPECT_TRUE(a->IsInState("Idle"));
    a->SetFloat("Speed", 0.5f);
    engine.StepFrames(2);
    EXPECT_TRUE(a->IsInState("Walk"));
}

TEST_F(AnimatorTest, PlayJumpsAndBadNamesAreReportedOnce) {
    AddHero();
    Animator* a = Rig("Hero");
    EXPECT_TRUE(a->Play("Base Layer.Selected"));
    // SelectionBool is still false, which meets the condition for going back to Idle. The checks
    // hold after one frame; stepping past the 0.2 s fade would leave Selected.
    engine.StepFrames(1);
    EXPECT_TRUE(a->IsInState("Selected"));
    EXPECT_FLOAT_EQ(probe->pitch, 10.0f);

    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(a->Play("Dance"));
        a->SetFloat("Missing", 1);
        a->SetFloat("SelectionBool", 1);  // a bool, not a float
    }
    // Nine bad calls give three warnings, one for each distinct mistake and not one per call.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains("'Dance'"));
    EXPECT_TRUE(log.Contains("is a bool, not a float"));
    EXPECT_FALSE(a->GetBool("SelectionBool"));
}

TEST_F(AnimatorTest, ComponentAddedAfterTheControllerBoundIsDriven) {
    AddHero();
    // Built by hand so that the object has no KickProbe while the controller binds.
    GameObject* rig = GameObject::Create("bare");
    Animator* a = rig->AddComponent<Animator>();
    a->controller = "Hero";
    engine.StepFrames(2);
    ASSERT_NE(a->runtimeController(), nullptr);
    auto* late = rig->AddComponent<KickProbe>();
    a->SetBool("SelectionBool", true);
    engine.StepSeconds(0.3f);
    EXPECT_TRUE(a->IsInState("Selected"));
    EXPECT_FLOAT_EQ(late->pitch, 10.0f);
}

TEST_F(AnimatorTest, ControllerRegisteredLaterOrSwitchedIsPickedUp) {
    LogCapture log;
    Animator* a = Rig("Hero");
    // Two frames with the name unresolved must still log a single warning.
    engine.StepFrames(2);
    EXPECT_EQ(a->runtimeController(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no controller 'Hero'"), 1);

    AddHero();
    engine.StepFrames(1);
    ASSERT_NE(a->runtimeController(), nullptr);
    EXPECT_TRUE(a->IsInState("Idle"));

    AddMover();
    a->controller = "Mover";
    // No frame runs between the switch and the checks, so these calls must notice the new name
    // themselves. Speed exists in Mover but not in Hero.
    a->SetFloat("Speed", 1);
    EXPECT_EQ(a->runtimeController()->name, "Mover");
    EXPECT_TRUE(a->IsInState("Move"));
}

}  // namespace
}  // namespace strike
