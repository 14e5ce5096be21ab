/*
 * Steps an engine frame by frame and checks what the Animation component writes into a small rig:
 * the floats of a KickProbe and the transform of "Arms/Gun". Rig() registers clips in the library
 * and hands them to the component, which keeps an AnimationState for each. Tests then call Play,
 * CrossFade, Stop or Rewind, or edit a state's speed, weight or layer directly, and step time so
 * that the clips are sampled. State changes such as stopping and rewinding are often checked
 * before stepping, because they must happen at once, while driven values need a frame.
 */
#include "engine/animation/Animation.h"

#include <gtest/gtest.h>

#include <string>

#include "AnimationTestKit.h"

namespace strike {
namespace {

using testkit::AnimationFixture;
using testkit::FieldClip;
using testkit::Hold;
using testkit::KickProbe;
using testkit::Ramp;

// The game time that one StepFrames(1) is taken to advance. Checks made after a single frame rely
// on it matching the engine's step.
constexpr float kFrame = 1.0f / 60.0f;

class AnimationTest : public AnimationFixture {
  protected:
    // A rig with an Animation holding `clips` (registered in the library first).
    Animation* Rig(std::initializer_list<AnimationClip> clips) {
        // The rig comes first because AddClip already tries to bind the curves, so the probe and
        // "Arms/Gun" must exist by then. MakeRig() also sets `probe` and `gun`, which are null
        // until it has run.
        GameObject* rig = MakeRig();
        Animation* anim = rig->AddComponent<Animation>();
        for (const AnimationClip& c : clips) {
            // An ASSERT would return without a value, which a function returning a pointer can't
            // do, so a failure here is recorded and the loop carries on.
            EXPECT_TRUE(library.AddClip(c));
            anim->AddClip(library.FindClip(c.name));
        }
        return anim;
    }
};

TEST_F(AnimationTest, NormalizedTimeFollowsGameTimeAndHoldsWhilePaused) {
    Animation* anim = Rig({Ramp("Ramp", 2)});
    ASSERT_TRUE(anim->Play("Ramp"));
    StepSeconds(0.5f);
    AnimationState* s = anim->State("Ramp");
    EXPECT_NEAR(s->time, 0.5f, 1e-4f);
    // The clip lasts 2 s, so 0.5 s is a quarter of it, and the 0 to 1 ramp reads the same 0.25.
    EXPECT_NEAR(s->normalizedTime(), 0.25f, 1e-4f);
    EXPECT_NEAR(probe->pitch, 0.25f, 1e-4f);

    // Frames still run at scale 0 but game time stands still, so neither the playhead nor the
    // sampled value may move.
    Time::SetTimeScale(0);
    StepSeconds(0.5f);
    EXPECT_NEAR(s->normalizedTime(), 0.25f, 1e-4f);
    EXPECT_NEAR(probe->pitch, 0.25f, 1e-4f);

    // Code may place the playhead; the next frame samples from there.
    Time::SetTimeScale(1);
    s->SetNormalizedTime(0.75f);
    engine.StepFrames(1);
    // One frame adds kFrame seconds, which is kFrame / 2 of a 2 s clip: 0.75 + 0.0083 = 0.7583.
    EXPECT_NEAR(probe->pitch, 0.75f + kFrame / 2, 1e-4f);
}

// What is expected after 1.5 s of a 1 s ramp. Time and pitch are listed apart because they can
// disagree: Once rewinds its time to 0 but leaves pitch at 1.
struct WrapCase {
    const char* name;  // the test's name
    WrapMode wrap;
    bool playingAfter;
    float timeAfter;
    float pitchAfter;
};

class AnimationWrapTest : public AnimationTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(AnimationWrapTest, RunningPastTheEnd) {
    const WrapCase& c = GetParam();
    Animation* anim = Rig({Ramp("Ramp", 1, c.wrap)});
    anim->Play("Ramp");
    StepSeconds(1.5f);
    AnimationState* s = anim->State("Ramp");
    EXPECT_EQ(anim->IsPlaying("Ramp"), c.playingAfter);
    // With a single clip on the rig, the question about one name and the question about the whole
    // component must have the same answer.
    EXPECT_EQ(anim->isPlaying(), c.playingAfter);
    EXPECT_NEAR(s->time, c.timeAfter, 1e-3f);
    EXPECT_NEAR(probe->pitch, c.pitchAfter, 1e-3f);
}

// The last argument builds each test's name from `name`, so a new case needs a unique one without
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(WrapModes, AnimationWrapTest,
                         ::testing::Values(
                             // Stops and rewinds, leaving the last pose.
                             WrapCase{"Once", WrapMode::Once, false, 0.0f, 1.0f},
                             WrapCase{"Loop", WrapMode::Loop, true, 0.5f, 0.5f},
                             // Holds the last pose while the time counts on.
                             WrapCase{"ClampForever", WrapMode::ClampForever, true, 1.5f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationTest, NegativeSpeedPlaysBackwardsFromTheEnd) {
    Animation* anim = Rig({Ramp("Ramp", 1), Ramp("Pose", 1, WrapMode::ClampForever)});
    AnimationState* s = anim->State("Ramp");
    // Speed is set before Play because Play picks the starting point from its sign: a negative
    // speed starts at the end, here 1 s, without waiting for a frame.
    s->speed = -1;
    anim->Play("Ramp");
    EXPECT_FLOAT_EQ(s->time, 1.0f);
    StepSeconds(0.25f);
    EXPECT_NEAR(probe->pitch, 0.75f, 1e-3f);
    // 0.75 - 1.0 runs past the start. For a Once clip that ends playback, with the first key's
    // value left in place.
    StepSeconds(1.0f);
    EXPECT_FALSE(anim->IsPlaying("Ramp"));
    EXPECT_NEAR(probe->pitch, 0.0f, 1e-3f);

    // A pose clip reversed midway goes back from where it is and holds the start pose.
    AnimationState* pose = anim->State("Pose");
    anim->Play("Pose");
    StepSeconds(0.6f);
    // Changing speed during play keeps the time: 0.6 - 2 * 0.2 = 0.2. The next 0.5 s would lead to
    // -0.8, where ClampForever holds the value at 0 and goes on playing.
    pose->speed = -2;
    StepSeconds(0.2f);
    EXPECT_NEAR(probe->pitch, 0.2f, 1e-3f);
    StepSeconds(0.5f);
    EXPECT_TRUE(anim->IsPlaying("Pose"));
    EXPECT_NEAR(probe->pitch, 0.0f, 1e-3f);
}

TEST_F(AnimationTest, RewindGoesBackToWherePlaybackStarts) {
    Animation* anim = Rig({Ramp("Ramp", 1)});
    AnimationState* s = anim->State("Ramp");
    anim->Play("Ramp");
    StepSeconds(0.5f);
    anim->Rewind("Ramp");
    // Rewind moves the playhead at once and doesn't stop the state, so the next frame samples just
    // one frame into the clip.
    EXPECT_EQ(s->time, 0.0f);
    EXPECT_TRUE(anim->IsPlaying("Ramp"));
    engine.StepFrames(1);
    EXPECT_NEAR(probe->pitch, kFrame, 1e-4f);

    s->speed = -1;
    anim->Rewind();
    // With a negative speed, playback starts at the end, so rewinding leads to 1 and not 0.
    EXPECT_FLOAT_EQ(s->time, 1.0f);
}

TEST_F(AnimationTest, PlayIsInstantAndLeavesOtherLayersAlone) {
    Animation* anim = Rig({Hold("A", 10), Hold("B", 20), FieldClip("C", "yaw", {{0, 5}, {1, 5}})});
    // A and B share a layer, while C has its own and drives another field. Play("B") must
    // therefore stop A but leave C running.
    anim->State("C")->layer = 1;
    anim->Play("A");
    anim->Play("C");
    StepSeconds(0.5f);
    anim->Play("B");
    // Nothing is stepped between Play and these checks: stopping and rewinding A and giving B its
    // full weight are part of the call itself.
    EXPECT_FALSE(anim->IsPlaying("A"));
    EXPECT_EQ(anim->State("A")->time, 0.0f);
    EXPECT_TRUE(anim->IsPlaying("C"));
    EXPECT_EQ(anim->State("B")->weight, 1.0f);
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(probe->pitch, 20.0f);
    EXPECT_FLOAT_EQ(probe->yaw, 5.0f);

    // Play on a playing state keeps its time.
    const float before = anim->State("B")->time;
    anim->Play("B");
    EXPECT_EQ(anim->State("B")->time, before);
}

TEST_F(AnimationTest, CrossFadeMovesTheWeightsOverTheFadeAndStopsTheOthers) {
    // FieldClip defaults to Once, so C ends after 1 s. The time stepped here, one frame plus 0.5
    // s, has to stay below that for C to be still playing at the end.
    Animation* anim = Rig({Hold("A", 10), Hold("B", 20), FieldClip("C", "yaw", {{0, 5}, {1, 5}})});
    anim->State("C")->layer = 1;
    anim->Play("A");
    anim->Play("C");
    engine.StepFrames(1);
    ASSERT_TRUE(anim->CrossFade("B", 0.5f));

    StepSeconds(0.25f);
    EXPECT_NEAR(anim->State("A")->weight, 0.5f, 1e-3f);
    EXPECT_NEAR(anim->State("B")->weight, 0.5f, 1e-3f);
    // Halfway through the fade both weights are 0.5: 0.5 * 10 + 0.5 * 20 = 15.
    EXPECT_NEAR(probe->pitch, 15.0f, 1e-2f);

    StepSeconds(0.25f);
    EXPECT_FALSE(anim->IsPlaying("A"));
    EXPECT_EQ(anim->State("A")->weight, 0.0f);
    EXPECT_EQ(anim->State("B")->weight, 1.0f);
    EXPECT_FLOAT_EQ(probe->pitch, 20.0f);
    EXPECT_TRUE(anim->IsPlaying("C"));
    EXPECT_EQ(anim->State("C")->weight, 1.0f);
}

TEST_F(AnimationTest, ACrossFadeAskedForEveryFrameStillEndsWithinItsLength) {
    Animation* anim = Rig({Hold("A", 10), Hold("B", 20)});
    anim->Play("A");
    engine.StepFrames(1);
    // A 0.5 s fade takes 30 frames, and the loop allows one more. Asking again for a fade already
    // under way must not start it over, or A would still have weight left at the end.
    for (int frame = 0; frame < 31; ++frame) {
        ASSERT_TRUE(anim->CrossFade("B", 0.5f));
        engine.StepFrames(1);
    }
    EXPECT_FALSE(anim->IsPlaying("A"));
    EXPECT_EQ(anim->State("B")->weight, 1.0f);
    EXPECT_FLOAT_EQ(probe->pitch, 20.0f);
}

TEST_F(AnimationTest, CrossFadeFromNothingBlendsFromTheRestValue) {
    Animation* anim = Rig({Hold("A", 8)});  // binds the clip while pitch is 0: the rest value
    // Changed after binding to tell the two possible starting points apart: blending from the rest
    // value 0 gives 4 halfway, while blending from the current 2 would give 5.
    probe->pitch = 2;
    anim->CrossFade("A", 0.5f);
    StepSeconds(0.25f);
    EXPECT_NEAR(probe->pitch, 4.0f, 0.05f);  // halfway from rest 0 to 8
}

TEST_F(AnimationTest, HigherLayerOverridesOnlyWhatItDrives) {
    AnimationClip idle;
    idle.name = "Idle";
    idle.length = 1;
    idle.wrapMode = WrapMode::Loop;
    idle.curves = {
        ClipCurve::Pose("Arms/Gun", "localPosition.y", AnimationCurve::Linear({{0, 1}, {1, 1}})),
        ClipCurve::Pose("Arms/Gun", "localPosition.x", AnimationCurve::Linear({{0, 5}, {1, 5}}))};
    AnimationClip shoot = idle;
    shoot.name = "Shoot";
    shoot.curves = {
        ClipCurve::Pose("Arms/Gun", "localPosition.y", AnimationCurve::Linear({{0, 3}, {1, 3}}))};
    Animation* anim = Rig({idle, shoot});
    // Puts Idle below Shoot, which stays on its default layer. Being on different layers, the
    // second Play doesn't stop the first.
    anim->State("Idle")->layer = -1;
    anim->Play("Idle");
    anim->Play("Shoot");
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(gun->localPosition().y, 3.0f);
    EXPECT_FLOAT_EQ(gun->localPosition().x, 5.0f);

    anim->State("Shoot")->weight = 0.25f;  // a partial top layer lets the rest through
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(gun->localPosition().y, 0.25f * 3 + 0.75f * 1);

    // Once the upper layer is gone, y falls back to what Idle still drives, 1, and not to a rest
    // value.
    anim->Stop("Shoot");
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(gun->localPosition().y, 1.0f);
}

TEST_F(AnimationTest, WeightsOfOneLayerAreNormalisedPastOne) {
    Animation* anim = Rig({Hold("A", 10), Hold("B", 20)});
    anim->Play("A");
    // Enabled by hand because Play("B") would stop A, and both have to contribute here.
    anim->State("B")->enabled = true;
    anim->State("B")->weight = 3;  // A 1, B 3: B takes three quarters
    engine.StepFrames(1);
    // The weights add up to 4 and are scaled down to 1: (1 * 10 + 3 * 20) / 4 = 17.5.
    EXPECT_FLOAT_EQ(probe->pitch, 17.5f);
}

TEST_F(AnimationTest, ChildPoseFollowsPositionAndRotationCurves) {
    AnimationClip kick;
    kick.name = "Kick";
    kick.length = 1;
    kick.curves = {ClipCurve::Pose("Arms/Gun", "localPosition.z",
                                   AnimationCurve::Linear({{0, 0}, {1, -0.5f}})),
                   ClipCurve::Pose("Arms/Gun", "localEulerAngles.x",
                                   AnimationCurve::Linear({{0, 0}, {1, 30}}))};
    Animation* anim = Rig({kick});
    gun->SetLocalPosition({0, 2, 0});
    gun->SetLocalEulerAngles({0, 45, 0});
    anim->Play("Kick");
    StepSeconds(0.5f);
    // Half of each 1 s curve: -0.5 * 0.5 = -0.25 for the position and 30 * 0.5 = 15 degrees for
    // the rotation.
    EXPECT_NEAR(gun->localPosition().z, -0.25f, 1e-3f);
    EXPECT_NEAR(gun->localEulerAngles().x, 15.0f, 1e-2f);
    // Axes the clip leaves alone keep what the code gave them.
    EXPECT_NEAR(gun->localPosition().y, 2.0f, 1e-5f);
    EXPECT_NEAR(gun->localEulerAngles().y, 45.0f, 1e-2f);
}

TEST_F(AnimationTest, AnglesBlendTheShortWayRound) {
    // The empty path makes the clip turn the rig object itself instead of a child.
    auto yawClip = [](std::string name, float degrees) {
        AnimationClip c;
        c.name = std::move(name);
        c.length = 1;
        c.wrapMode = WrapMode::Loop;
        c.curves = {ClipCurve::Pose("", "localEulerAngles.y",
                                    AnimationCurve::Linear({{0, degrees}, {1, degrees}}))};
        return c;
    };
    Animation* anim = Rig({yawClip("Left", 350), yawClip("Right", 10)});
    anim->Play("Left");
    // Set after Play, which gives the state a weight of 1.
    anim->State("Left")->weight = 0.5f;
    anim->State("Right")->enabled = true;
    anim->State("Right")->weight = 0.5f;
    engine.StepFrames(1);
    // A plain average of 350 and 10 would be 180, facing backwards, while the short way round
    // meets at 0. DeltaAngle lets a result just below 360 count as close to 0.
    EXPECT_NEAR(Mathf::DeltaAngle(anim->transform()->localEulerAngles().y, 0), 0.0f, 1e-3f);
}

TEST_F(AnimationTest, CurvesThatCannotBindAreReportedOnceAndSkipped) {
    AnimationClip clip = Hold("Mixed", 4);
    const AnimationCurve flat = AnimationCurve::Linear({{0, 1}, {1, 1}});
    clip.curves.push_back(ClipCurve::Field("", "KickProbe", "unlisted", flat));  // not registered
    clip.curves.push_back(ClipCurve::Field("", "KickProbe", "shots", flat));     // not a float
    clip.curves.push_back(ClipCurve::Field("", "NoSuchKick", "pitch", flat));
    clip.curves.push_back(ClipCurve::Pose("Arms/Missing", "localPosition.x", flat));
    // Capturing starts before Rig() because the first binding, and so the first warning, happens
    // while the clip is added.
    LogCapture log;
    Animation* anim = Rig({clip});
    anim->Play("Mixed");
    StepSeconds(0.5f);
    anim->Play("Mixed");
    // One warning for each of the four bad curves, although the clip is sampled over many frames
    // and played twice. The good pitch curve in the same clip must still work.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
    EXPECT_TRUE(log.Contains("unlisted"));
    EXPECT_TRUE(log.Contains("NoSuchKick"));
    EXPECT_TRUE(log.Contains("Arms/Missing"));
    EXPECT_FLOAT_EQ(probe->pitch, 4.0f);
    EXPECT_EQ(probe->shots, 0);
    EXPECT_EQ(probe->unlisted, 0.0f);
}

TEST_F(AnimationTest, ChildAddedLaterIsPickedUpWhenPlayStarts) {
    AnimationClip clip;
    clip.name = "Late";
    clip.length = 1;
    clip.curves = {
        ClipCurve::Pose("Sight", "localPosition.y", AnimationCurve::Linear({{0, 2}, {1, 2}}))};
    LogCapture log;
    Animation* anim = Rig({clip});
    GameObject* sight = GameObject::Create("Sight");
    sight->transform()->SetParent(anim->transform());
    // Adding the clip found no "Sight", so Play has to look for the target again instead of
    // relying on that failed binding.
    anim->Play("Late");
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(sight->transform()->localPosition().y, 2.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Sight"), 1);  // the first, failed, binding
}

// A looping clip keeps playing while the component it drives arrives or is replaced.
TEST_F(AnimationTest, ComponentAddedOrReplacedWhilePlayingIsDrivenFromItsNextSample) {
    ASSERT_TRUE(library.AddClip(Hold("Aim", 3)));
    LogCapture log;
    // Built without MakeRig() so that there is no KickProbe when the clip starts playing.
    GameObject* rig = GameObject::Create("bare");
    auto* anim = rig->AddComponent<Animation>();
    anim->AddClip(library.FindClip("Aim"));
    anim->Play("Aim");
    engine.StepFrames(2);
    // Play isn't called again after this, so the running state has to find the new component by
    // itself.
    auto* added = rig->AddComponent<KickProbe>();
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(added->pitch, 3.0f);

    Object::Destroy(added);
    // This frame passes without a KickProbe, so sampling has to cope with a target that has gone
    // away. The gap must not add a second warning either.
    engine.StepFrames(1);
    auto* replacement = rig->AddComponent<KickProbe>();
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(replacement->pitch, 3.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "KickProbe"), 1);  // only while it was missing
}

TEST_F(AnimationTest, UnknownStateNamesAreReportedOnce) {
    Animation* anim = Rig({Ramp("Ramp")});
    LogCapture log;
    EXPECT_FALSE(anim->Play("Nope"));
    EXPECT_FALSE(anim->CrossFade("Nope", 0.3f));
    EXPECT_EQ(anim->State("Nope"), nullptr);
    EXPECT_FALSE(anim->IsPlaying("Nope"));
    // Four lookups of the same unknown name share one warning, so code asking for it each frame
    // can't flood the log.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Nope"), 1);
}

TEST_F(AnimationTest, SceneDataPathBuildsStatesFromTheLibraryAndCopiesPlayOnTheirOwn) {
    ASSERT_TRUE(library.AddClip(Ramp("Ramp", 1, WrapMode::Loop)));
    ASSERT_TRUE(library.AddClip(Hold("Other", 3)));
    // As the scene loader does: fields first, hooks when activation is released.
    engine.HoldActivation();
    GameObject* rig = MakeRig("original");
    auto* anim = rig->AddComponent<Animation>();
    anim->clip = "Ramp";
    anim->clips = {"Other"};
    engine.ReleaseActivation();
    // One state for `clip` and one for the entry in `clips`, both looked up in the library by
    // name. The clips therefore have to be registered before activation is released.
    ASSERT_EQ(anim->states().size(), 2u);

    StepSeconds(0.5f);
    // Nothing here called Play: the component starts its main `clip` by itself.
    EXPECT_TRUE(anim->IsPlaying("Ramp"));
    EXPECT_NEAR(probe->pitch, 0.5f, 1e-3f);

    // Copied while the original stands at 0.5, yet the copy starts from the beginning, so 0.25 s
    // later its own probe reads 0.25.
    GameObject* copy = Object::Instantiate(rig);
    auto* copyProbe = copy->GetComponent<KickProbe>();
    anim->Stop();
    StepSeconds(0.25f);
    EXPECT_NEAR(probe->pitch, 0.5f, 1e-3f);  // the original is no longer driven
    EXPECT_NEAR(copyProbe->pitch, 0.25f, 1e-3f);
}

TEST_F(AnimationTest, DisabledAnimationHoldsItsPose) {
    Animation* anim = Rig({Ramp("Ramp", 1)});
    anim->Play("Ramp");
    StepSeconds(0.25f);
    anim->SetEnabled(false);
    StepSeconds(0.25f);
    EXPECT_NEAR(probe->pitch, 0.25f, 1e-3f);
    anim->SetEnabled(true);
    StepSeconds(0.25f);
    // Only the enabled time counts: 0.25 + 0.25 = 0.5. The state stays where it was while disabled
    // and goes on without a new Play.
    EXPECT_NEAR(probe->pitch, 0.5f, 1e-3f);
}

TEST_F(AnimationTest, WrapModeOfTheComponentAppliesToClipsWithoutTheirOwn) {
    Animation* anim = Rig({Ramp("Walk", 1, WrapMode::Default), Ramp("Shoot", 1, WrapMode::Once)});
    // Neither the clip nor the test has chosen a mode yet, and that comes out as Once.
    EXPECT_EQ(anim->State("Walk")->wrapMode, WrapMode::Once);
    anim->SetWrapMode(WrapMode::Loop);
    anim->State("Shoot")->wrapMode = WrapMode::Once;
    EXPECT_EQ(anim->State("Walk")->wrapMode, WrapMode::Loop);
    anim->SetWrapMode(WrapMode::Default);
    // Back at Default, the component imposes nothing: Shoot has the Once of its own clip, and
    // Walk, whose clip names no mode, drops from Loop to Once again.
    EXPECT_EQ(anim->State("Shoot")->wrapMode, WrapMode::Once);
    EXPECT_EQ(anim->State("Walk")->wrapMode, WrapMode::Once);
}

}  // namespace
}  // namespace strike
