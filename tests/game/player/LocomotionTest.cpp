// Walking, sprinting, jumping, falling, postures and what the ground does to the player.
#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "tests/game/player/PlayerTestKit.h"

namespace strike {
namespace {

using testkit::Rig;

// Measurements shared by the tests that run the walker in a physics scene. Tests that loop over
// cases call ResetRange before building the next rig, so that a case does not start among the
// boxes and damage of the one before.
class LocomotionTest : public testkit::PlayerSceneTest {
  protected:
    // Height of the capsule's lowest point, taking the transform as its centre: at a height of 2.2
    // the feet are 1.1 below it. This holds only while the body is upright.
    static float Feet(const Rig& rig) {
        return rig.player->transform()->position().y - rig.capsule->height() / 2;
    }
    // Leaves out the vertical part, so that settling on the ground does not count as walking
    // speed.
    static Vector3 FlatVelocity(const Rig& rig) {
        Vector3 v = rig.body->velocity();
        v.y = 0;
        return v;
    }
};

// Damage is twice the drop once it exceeds 5.5: 5.6 costs 11.2 and 6 costs 12, counted over the
// whole drop and not just the part above the threshold. A drop of 50 takes all 100 hit points, and
// water cancels what would be 60 for a drop of 30.
TEST_F(LocomotionTest, FallingDamageCountsOnlyDropsAboveTheThreshold) {
    struct Case {
        float drop;
        bool inWater;
        float damage;
    };
    for (const Case& c : {Case{5.5f, false, 0}, Case{5.6f, false, 11.2f}, Case{6, false, 12},
                          Case{50, false, 100}, Case{30, true, 0}}) {
        SCOPED_TRACE(c.drop);
        ResetRange();
        Rig rig = StandingRig();
        // The tick that finds the ground again after leaving it at the drop's height.
        rig.walker->falling = true;
        // The fall is measured between transform heights, so a start level set c.drop above the
        // present position gives that exact drop without simulating it.
        rig.walker->fallStartLevel = rig.player->transform()->position().y + c.drop;
        rig.walker->inWater = c.inWater;
        Frames(1);
        EXPECT_NEAR(rig.vitals->hitPoints, 100 - c.damage, 1e-3f);
        EXPECT_FALSE(rig.walker->falling);
        EXPECT_FLOAT_EQ(rig.walker->fallingDistance, 0);
    }
}

TEST_F(LocomotionTest, ALedgeDropCountsFromTheLedgeEvenAfterAJump) {
    struct Case {
        const char* name;
        bool jump;
    };
    for (const Case& c : {Case{"walk off", false}, Case{"jump off", true}}) {
        SCOPED_TRACE(c.name);
        ResetRange();
        // The top of the ledge is at y = 10 and its edge at z = 3.
        Box("Ledge", {0, 5, 0}, {6, 10, 6});
        Rig rig = StandingRig({0, 10, 0});
        rig.input->moveY = 1;
        float apex = 0;
        // The body's centre is about 11 up on the ledge and about 1 on the floor, so y > 2 tells
        // the two apart. Being grounded alone would end the loop before the player has left the
        // ledge.
        while (rig.player->transform()->position().y > 2 || !rig.walker->grounded) {
            const Vector3 p = rig.player->transform()->position();
            apex = std::max(apex, Feet(rig));
            // Recomputed each frame: jump is held only near the edge and while the body is still
            // high, so it is released long before the floor and cannot cause a second jump there.
            rig.input->jumpPress = c.jump && p.z > 2.0f && p.y > 10;
            Frames(1);
            // Ends the test instead of looping forever if the player never comes down.
            ASSERT_LT(Time::time(), 30);
        }
        rig.input->moveY = 0;
        Frames(5);
        if (c.jump) {
            EXPECT_GT(apex, 11);  // the jump went well above the ledge
        }
        // Ten units and what the body sinks into the floor on impact; measured from the top
        // of the jump it would be over 24.
        EXPECT_NEAR(100 - rig.vitals->hitPoints, 20, 1.5f);
    }
}

// Take-offs and landings are read as the walker's own time stamps, caught in the frame they
// change. The first take-off comes before the first landing, so take-off k + 1 is the one that
// follows landing k, and the gap between them is the pause of 0.35 seconds.
TEST_F(LocomotionTest, HeldJumpJumpsAgainAfterEachLandingButNotWhileZoomed) {
    Rig rig = StandingRig();
    rig.input->jumpPress = true;
    std::vector<float> takeOffs, landings;
    bool wasJumping = false;
    // Starts from the present stamp, so that the landing made while the rig was set up is not
    // counted.
    float lastLanding = rig.walker->landStartTime;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        if (rig.walker->jumping && !wasJumping) takeOffs.push_back(rig.walker->jumpTimer);
        if (rig.walker->landStartTime != lastLanding) landings.push_back(rig.walker->landStartTime);
        wasJumping = rig.walker->jumping;
        lastLanding = rig.walker->landStartTime;
    }
    // The loop below reads take-offs up to index 2 and landings up to index 1.
    ASSERT_GE(takeOffs.size(), 3u);
    ASSERT_GE(landings.size(), 2u);
    for (int k = 0; k < 2; ++k) EXPECT_NEAR(takeOffs[k + 1] - landings[k], 0.35f, 0.03f);
    rig.input->jumpPress = false;
    // Lets the last jump finish, so that the zoomed part starts on the ground.
    Seconds(1);

    rig.vitals->zoomDelay = 0;
    rig.input->zoomHold = true;
    Frames(2);
    // Without this check the test could pass for the wrong reason, with the jump pressed before
    // zoom was on.
    ASSERT_TRUE(rig.vitals->zoomed);
    rig.input->jumpPress = true;
    Seconds(0.5f);
    EXPECT_FALSE(rig.walker->jumping);
    EXPECT_NEAR(Feet(rig), 0, 0.03f);
}

// Compare the ceilings with the heights in PosturesSetTheColliderAndEyeHeights: 1.6 has room for
// the crouched 1.375 but not for the standing 2.2, and 1.15 has room for neither. A refused change
// leaves the posture as it was; a prone player who cannot stand does not end up crouched instead.
TEST_F(LocomotionTest, HeadroomDecidesWhetherAPostureChangeHappens) {
    enum class From { Crouched, Prone };
    struct Case {
        const char* name;
        From from;
        float ceiling;  // height of the ceiling's underside; 0: none
        // Pointer to the member that is tapped, so one loop can drive crouch, prone and jump.
        bool InputControl::*press;
        bool crouchedAfter;
        bool proneAfter;
    };
    const Case cases[] = {
        {"crouched, stand blocked", From::Crouched, 1.6f, &InputControl::crouchHold, true, false},
        {"crouched, free", From::Crouched, 0, &InputControl::crouchHold, false, false},
        {"prone, crouch blocked", From::Prone, 1.15f, &InputControl::crouchHold, false, true},
        {"prone, crouch fits", From::Prone, 1.6f, &InputControl::crouchHold, true, false},
        {"prone, stand blocked", From::Prone, 1.6f, &InputControl::proneHold, false, true},
        {"prone, jump stand blocked", From::Prone, 1.6f, &InputControl::jumpHold, false, true},
        {"prone, jump stands up", From::Prone, 0, &InputControl::jumpHold, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRange();
        Rig rig = StandingRig();
        // The posture is taken before the ceiling appears, because a standing player would already
        // reach into a ceiling at 1.6.
        Tap(c.from == From::Crouched ? rig.input->crouchHold : rig.input->proneHold);
        Seconds(0.5f);
        // The box is 0.5 thick, so its centre lies 0.25 above the underside.
        if (c.ceiling > 0) Box("Ceiling", {0, c.ceiling + 0.25f, 0}, {4, 0.5f, 4});
        Frames(2);
        Tap(rig.input->*c.press);
        Seconds(0.5f);
        EXPECT_EQ(rig.walker->crouched, c.crouchedAfter);
        EXPECT_EQ(rig.walker->prone, c.proneAfter);
    }
}

TEST_F(LocomotionTest, PosturesSetTheColliderAndEyeHeights) {
    // The heights below are those for a playerHeightMod of 0.
    Rig rig = SpawnRig({0, 0, 0}, [](Rig& r) { r.walker->playerHeightMod = 0; });
    Seconds(1);
    EXPECT_FLOAT_EQ(rig.capsule->radius(), 0.5f);
    EXPECT_FLOAT_EQ(rig.capsule->height(), 2.2f);
    EXPECT_FLOAT_EQ(rig.walker->midPos, 0.924f);
    EXPECT_NEAR(rig.walker->jumpSpeed, 3, 1e-6f);
    Tap(rig.input->crouchHold);
    Seconds(0.5f);
    // The crouched height is 0.625 of the standing one: 2.2 * 0.625 = 1.375.
    EXPECT_FLOAT_EQ(rig.capsule->height(), 1.375f);
    EXPECT_FLOAT_EQ(rig.walker->midPos, 0.462f);
    // The shorter capsule must come down to the floor: its centre drops from 1.1 to about 0.69,
    // and the feet stay at 0.
    EXPECT_NEAR(Feet(rig), 0, 0.03f);
    Tap(rig.input->proneHold);
    Seconds(0.5f);
    // Going prone divides the crouched height by 1.15, which gives about 1.196.
    EXPECT_FLOAT_EQ(rig.capsule->height(), 1.375f / 1.15f);
    EXPECT_FLOAT_EQ(rig.walker->midPos, -0.3f);
}

// The sprint button stays held throughout, so only the refusing input can end the sprint. Each
// case first reaches the full speed of about 7, which proves that there was a sprint to stop.
TEST_F(LocomotionTest, SprintStopsAtOnceWhenRefused) {
    struct Case {
        const char* name;
        void (*refuse)(InputControl&);
    };
    const Case cases[] = {
        {"fire", [](InputControl& in) { in.fireHold = true; }},
        {"reload", [](InputControl& in) { in.reloadPress = true; }},
        {"aim", [](InputControl& in) { in.zoomHold = true; }},
        {"strafe only",
         [](InputControl& in) {
             in.moveY = 0;
             in.moveX = 1;
         }},
        {"backwards", [](InputControl& in) { in.moveY = -1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRange();
        Rig rig = StandingRig();
        rig.input->moveY = 1;
        rig.input->sprintHold = true;
        Seconds(1);
        ASSERT_TRUE(rig.walker->canRun);
        EXPECT_NEAR(FlatVelocity(rig).magnitude(), 7, 0.3f);
        c.refuse(*rig.input);
        Frames(2);
        EXPECT_FALSE(rig.walker->sprintActive);
        EXPECT_FALSE(rig.walker->canRun);
    }
}

// Forward and sprint stay held for the whole test, so the stamina returns without the button being
// released.
TEST_F(LocomotionTest, SpentStaminaComesBackInOneStepThreeSecondsLater) {
    Rig rig = StandingRig();
    rig.input->moveY = 1;
    rig.input->sprintHold = true;
    ASSERT_TRUE(RunUntil([&] { return rig.walker->staminaDepleted; }, 8));
    const float stopped = Time::time();
    // The sprint begins about one second into the clock, hence the subtraction.
    EXPECT_NEAR(stopped - 1, 5, 0.2f);  // five seconds of sprint
    EXPECT_FALSE(rig.walker->canRun);
    const std::vector<std::string> sounds = OneShots();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "CatchBreath"), 1);
    // Stops at the first value above zero. As that value is already the full 5, the stamina is
    // refilled in one step and not gradually.
    ASSERT_TRUE(RunUntil([&] { return rig.walker->staminaForSprintAmt > 0; }, 4));
    EXPECT_NEAR(Time::time() - rig.walker->sprintStopTime, 3, 0.05f);
    EXPECT_FLOAT_EQ(rig.walker->staminaForSprintAmt, 5);
    EXPECT_FALSE(rig.walker->staminaDepleted);
}

TEST_F(LocomotionTest, AWallStopsForwardInputAtOnceACrateIsPushed) {
    {
        // The wall's near face is at z = 1.05 - 0.5 = 0.55, just 0.05 in front of a capsule of
        // radius 0.5 standing at the origin.
        Box("Wall", {0, 1.5f, 1.05f}, {4, 3, 1});
        Rig rig = StandingRig();
        rig.input->moveY = 1;
        Frames(1);
        EXPECT_FLOAT_EQ(rig.walker->inputY, 0);
        // The smoothed input is zero as well, so the walker does not ease to a stop against the
        // wall.
        EXPECT_FLOAT_EQ(rig.walker->inputYSmoothed, 0);
        rig.input->moveY = -1;
        Frames(1);
        // Only the way forward is blocked; backing off works in the next frame.
        EXPECT_FLOAT_EQ(rig.walker->inputY, -1);
    }
    ResetRange();
    GameObject* crate = Box("Crate", {0, 0.5f, 1.05f}, {1, 1, 1});
    // The crate's near face is where the wall's was. What makes it pushable is its Rigidbody, so
    // the forward input is kept.
    crate->AddComponent<Rigidbody>()->SetMass(10);
    Rig rig = StandingRig();
    rig.input->moveY = 1;
    Seconds(1);
    EXPECT_FLOAT_EQ(rig.walker->inputY, 1);
    EXPECT_GT(crate->transform()->position().z, 2);
}

TEST_F(LocomotionTest, ATriggerVolumeIsNeitherWallNorGround) {
    GameObject* volume = Box("Volume", {0, 1.5f, 2}, {4, 3, 2});
    volume->GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* pit = Box("PitCover", {0, -0.05f, 8}, {4, 0.1f, 4});
    pit->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Rig rig = StandingRig();
    rig.input->moveY = 1;
    Frames(1);
    EXPECT_FLOAT_EQ(rig.walker->inputY, 1);
    Seconds(1);
    // The volume reaches from z = 1 to z = 3, so the player has walked through its near face.
    EXPECT_GT(rig.player->transform()->position().z, 2);
    // A trigger over a hole does not hold the player up.
    Object::Destroy(GameObject::Find("Floor"));
    Frames(3);
    EXPECT_FALSE(rig.walker->grounded);
}

TEST_F(LocomotionTest, TooSteepASlopeSlidesThePlayerDown) {
    struct Case {
        float degrees;
        bool slides;
    };
    for (const Case& c : {Case{58, true}, Case{35, false}}) {
        SCOPED_TRACE(c.degrees);
        ResetRange();
        GameObject* ramp = Box("Ramp", {0, 10, 0}, {6, 1, 30});
        // A negative turn about X raises the +Z end, so moving forward is climbing.
        ramp->transform()->SetEulerAngles({-c.degrees, 0, 0});
        Rig rig = StandingRig({0, 13, 0});
        rig.input->moveY = 1;  // uphill
        // Time to drop onto the ramp; the movement is then measured over the next half second.
        Seconds(0.5f);
        const Vector3 before = rig.player->transform()->position();
        Seconds(0.5f);
        const Vector3 after = rig.player->transform()->position();
        if (c.slides) {
            EXPECT_TRUE(rig.walker->rayTooSteep);
            // Forward is held all the while, yet the player loses height and moves back towards
            // -Z.
            EXPECT_LT(after.y, before.y - 0.5f);
            EXPECT_LT(after.z, before.z);
        } else {
            EXPECT_GT(after.z, before.z + 1);  // walks up
        }
    }
}

// Moves its kinematic body along +X at one unit per second.
class Conveyor : public Behaviour {
    STRIKE_TYPE(Conveyor, Behaviour)
    bool running = true;
    // Moves in the fixed step, in time with the physics. Two seconds take the platform to about x
    // = 2.
    void FixedUpdate() override {
        if (running) transform()->Translate({Time::deltaTime(), 0, 0}, Space::World);
    }
};

TEST_F(LocomotionTest, APlatformCarriesThePlayerUntilItStepsOff) {
    GameObject* platform = Box("Platform", {0, 0.15f, 0}, {3, 0.3f, 3});
    platform->layer = 15;
    platform->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* mover = platform->AddComponent<Conveyor>();
    // The platform is 0.3 high and centred at 0.15, so the player starts right on its top.
    Rig rig = SpawnRig({0, 0.3f, 0});
    Seconds(2);
    EXPECT_TRUE(rig.walker->parentState);
    // The ride works by parenting: the player's transform hangs under the platform and moves along
    // with it.
    EXPECT_EQ(rig.player->transform()->parent(), platform->transform());
    EXPECT_NEAR(rig.player->transform()->position().x, platform->transform()->position().x, 0.2f);
    EXPECT_GT(platform->transform()->position().x, 1.9f);
    // The platform is halted so that the player's own walk along +Z is what takes it off. The edge
    // is at z = 1.5, so z > 3 is well clear of it.
    mover->running = false;
    rig.input->moveY = 1;
    ASSERT_TRUE(RunUntil([&] { return rig.player->transform()->position().z > 3; }, 3));
    Seconds(0.3f);
    EXPECT_FALSE(rig.walker->parentState);
    EXPECT_EQ(rig.player->transform()->parent(), nullptr);
}

TEST_F(LocomotionTest, TheDeadBodyIsFreeToToppleAndTheViewStops) {
    Rig rig = StandingRig();
    auto* look = GameObject::Find("!!!FPS Camera")->GetComponent<SmoothMouseLook>();
    // Takes all 100 hit points at once.
    rig.vitals->ApplyDamage(100);
    Frames(2);
    // With rotation no longer frozen, physics can tip the capsule over.
    EXPECT_FALSE(rig.body->freezeRotation());
    EXPECT_FALSE(look->enabled());
    EXPECT_FLOAT_EQ(rig.walker->inputY, 0);
    // Input given after death must not reach the walker.
    rig.input->moveY = 1;
    Frames(5);
    EXPECT_FLOAT_EQ(rig.walker->inputY, 0);
    Seconds(0.5f);
    // The eye sinks to the prone height, although no posture key was pressed.
    EXPECT_FLOAT_EQ(rig.walker->midPos, rig.walker->proneCamHeight);
}

// The walker stops at 1 hit point, while the vitals count the player as alive: the mission has not
// failed and healing still works. Healing to 1 + 10 = 11 gives movement, view and upright stance
// back.
TEST_F(LocomotionTest, AtExactlyOneHitPointTheLegsStopWhileThePlayerLives) {
    Rig rig = StandingRig();
    rig.vitals->ApplyDamage(99);
    ASSERT_FLOAT_EQ(rig.vitals->hitPoints, 1);
    const Vector3 start = rig.player->transform()->position();
    rig.input->moveY = 1;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(rig.walker->inputY, 0);
    EXPECT_NEAR((rig.player->transform()->position() - start).magnitude(), 0, 0.05f);
    EXPECT_FALSE(GUI_Controller::missionfailed);
    EXPECT_FALSE(rig.body->freezeRotation());
    auto* look = GameObject::Find("!!!FPS Camera")->GetComponent<SmoothMouseLook>();
    EXPECT_FALSE(look->enabled());
    rig.vitals->HealPlayer(10);  // still alive to the vitals
    EXPECT_FLOAT_EQ(rig.vitals->hitPoints, 11);
    Frames(1);
    EXPECT_FLOAT_EQ(rig.walker->inputY, 1);
    // Back on its feet, looking around again.
    EXPECT_TRUE(rig.body->freezeRotation());
    EXPECT_TRUE(look->enabled());
    Seconds(0.5f);
    // The body was free to tip while rotation was unfrozen, so it has to be turned upright again,
    // to within one degree.
    EXPECT_LT(Quaternion::Angle(rig.player->transform()->rotation(), Quaternion::identity()), 1);
}

// Grass has no clips of its own in this table and shares those of dirt.
TEST_F(LocomotionTest, EachSurfaceHasItsOwnStepsAndLanding) {
    struct Case {
        const char* tag;
        std::vector<std::string> steps;
        const char* landing;
    };
    const Case cases[] = {
        {"Dirt", {"StepDirt", "StepDirt2"}, "LandDirt"},
        {"Wood", {"StepWood", "StepWood2"}, "LandWood"},
        {"Metal", {"StepMetal", "StepMetal2"}, "LandMetal"},
        {"Stone", {"StepStone", "StepStone2"}, "LandStone"},
        {"Grass", {"StepDirt", "StepDirt2"}, "LandDirt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        ResetRange();
        Box("Pad", {0, 0.05f, 0}, {40, 0.1f, 40}, c.tag);
        // A fall of about 3 stays below the damage threshold of 5.5, so the landing clip can be
        // expected as the only sound.
        Rig rig = SpawnRig({0, 3, 0});
        ASSERT_TRUE(RunUntil([&] { return rig.walker->grounded && !rig.walker->falling; }, 2));
        Frames(1);
        EXPECT_EQ(OneShots(), std::vector<std::string>{c.landing});
        Seconds(1);
        // Clears the landing clip, which would otherwise be taken for a step.
        StopOneShots();
        rig.input->moveY = 1;
        std::set<std::string> heard;
        for (int i = 0; i < 100; ++i) {
            Frames(1);
            for (const std::string& clip : OneShots()) heard.insert(clip);
        }
        // Without this check a silent walk would pass, as the loop below would have nothing to
        // compare.
        EXPECT_FALSE(heard.empty());
        // Each clip heard must belong to the surface, but a walk need not bring up both variants.
        for (const std::string& clip : heard)
            EXPECT_NE(std::find(c.steps.begin(), c.steps.end(), clip), c.steps.end()) << clip;
    }
}

}  // namespace
}  // namespace strike
