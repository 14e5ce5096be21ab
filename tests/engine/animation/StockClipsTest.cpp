/*
 * Checks the ready-made camera and weapon clips, first by evaluating their curves directly and
 * then by playing one on a rig. Camera kicks have to start and end at exactly zero, while weapon
 * clips are measured against a rest pose that is deliberately not zero. The last test registers
 * both sets in a library and follows a landing kick through an Animation component to the probe's
 * field.
 */
#include "engine/animation/StockClips.h"

#include <gtest/gtest.h>

#include "AnimationTestKit.h"
#include "engine/animation/Animation.h"

namespace strike {
namespace {

// The type and field names must match the probe on the test rig, or the played clip would leave
// probe->pitch untouched.
const KickFields kKick{"KickProbe", "pitch", "yaw", ""};  // this kick has no roll field
// The path, rest position and rest angles. As the values aren't zero, a clip that wrote bare
// offsets would fail: fire has to start at z 0.3, not at 0.
const WeaponRig kRig{"Arms/Gun", {0.1f, -0.2f, 0.3f}, {0, 5, 0}};

float ValueAt(const AnimationClip& clip, const std::string& property, float t) {
    for (const ClipCurve& c : clip.curves)
        if (c.property == property) return c.curve.Evaluate(t);
    // A missing curve is recorded as a failure without stopping the test, and the 0 returned may
    // make the caller's own check fail as well.
    ADD_FAILURE() << clip.name << " has no curve on " << property;
    return 0;
}

TEST(StockClipsTest, CameraKicksDriveOnlyTheGivenFieldsAndReturnToZero) {
    for (const AnimationClip& clip :
         {StockClips::CameraJump(kKick), StockClips::CameraLand(kKick),
          StockClips::CameraSwitch(kKick), StockClips::CameraReload(kKick)}) {
        EXPECT_TRUE(clip.Validate().empty()) << clip.name;
        EXPECT_EQ(clip.wrapMode, WrapMode::Once);
        EXPECT_GT(clip.length, 0.0f);
        bool moves = false;
        for (const ClipCurve& c : clip.curves) {
            EXPECT_EQ(c.type, "KickProbe");
            EXPECT_TRUE(c.property == "pitch" || c.property == "yaw")
                << clip.name << " " << c.property;
            // Compared exactly, because any remainder would leave the view slightly turned after
            // the kick.
            EXPECT_EQ(c.curve.Evaluate(0), 0.0f);
            EXPECT_EQ(c.curve.Evaluate(clip.length), 0.0f);
            // Samples every 0.05 s for a value other than zero. The flag is shared by the clip's
            // curves, so one may stay flat as long as another moves.
            for (float t = 0; t < clip.length; t += 0.05f) moves |= c.curve.Evaluate(t) != 0;
        }
        EXPECT_TRUE(moves) << clip.name;
    }
    EXPECT_EQ(StockClips::CameraReload(kKick, "CameraReloadMP5").name, "CameraReloadMP5");
}

TEST(StockClipsTest, WeaponPosesAreOffsetsFromTheRestPose) {
    const AnimationClip fire = StockClips::WeaponFire(kRig);
    const AnimationClip reload = StockClips::WeaponReload(kRig);
    for (const AnimationClip* clip : {&fire, &reload}) {
        EXPECT_TRUE(clip->Validate().empty());
        for (const ClipCurve& c : clip->curves) EXPECT_EQ(c.path, "Arms/Gun");
    }
    EXPECT_FLOAT_EQ(ValueAt(fire, "localPosition.z", 0), 0.3f);
    EXPECT_FLOAT_EQ(ValueAt(fire, "localPosition.z", fire.length), 0.3f);
    // Checks the direction but not the distance, so the strength of the kick can be tuned freely.
    EXPECT_LT(ValueAt(fire, "localPosition.z", 0.03f), 0.3f);  // kicks back towards the player
    EXPECT_FLOAT_EQ(ValueAt(reload, "localPosition.y", reload.length), -0.2f);

    const AnimationClip ready = StockClips::WeaponReady(kRig);
    EXPECT_LT(ValueAt(ready, "localPosition.y", 0), -0.2f);  // rises into the rest pose
    EXPECT_FLOAT_EQ(ValueAt(ready, "localPosition.y", ready.length), -0.2f);

    const AnimationClip sprint = StockClips::WeaponSprint(kRig, "RifleSprinting");
    EXPECT_EQ(sprint.name, "RifleSprinting");
    EXPECT_EQ(sprint.wrapMode, WrapMode::ClampForever);
    EXPECT_FLOAT_EQ(ValueAt(sprint, "localEulerAngles.y", 0), 5.0f);
    // Sprint runs the opposite way to ready: it leaves the rest yaw of 5 and must not be back
    // there at its end.
    EXPECT_NE(ValueAt(sprint, "localEulerAngles.y", sprint.length), 5.0f);
}

// A suite of its own, since gtest doesn't let TEST and TEST_F share a suite name.
class StockClipsPlayTest : public testkit::AnimationFixture {};

TEST_F(StockClipsPlayTest, RegisteredCameraLandKicksThePitchFieldAndSettles) {
    StockClips::RegisterCameraClips(library, kKick);
    StockClips::RegisterWeaponClips(library, kRig);
    // The total from both calls; adding or dropping a stock clip changes it.
    EXPECT_EQ(library.clipCount(), 8u);
    GameObject* rig = MakeRig();
    auto* anim = rig->AddComponent<Animation>();
    ASSERT_TRUE(anim->AddClip(library.FindClip("CameraLand")));
    anim->CrossFade("CameraLand", 0.05f);
    // Twice the 0.05 s fade, so the kick is at full weight when pitch is read.
    engine.StepSeconds(0.1f);
    EXPECT_GT(probe->pitch, 0.1f);  // the dip
    engine.StepSeconds(0.5f);
    // After 0.6 s in all the clip must have ended by itself, so a longer landing kick needs a
    // longer wait here.
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(probe->pitch, 0.0f, 1e-6f);
}

}  // namespace
}  // namespace strike
