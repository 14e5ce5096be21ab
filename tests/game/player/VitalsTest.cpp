// Hit points, pain, death, healing, the zoom latch, the use ray and bullet time.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/RawImage.h"
#include "game/player/HealthText.h"
#include "game/player/LeanColliderDamage.h"
#include "game/player/PainFade.h"
#include "tests/game/player/PlayerTestKit.h"

namespace strike {
namespace {

using testkit::Rig;

class VitalsTest : public testkit::PlayerSceneTest {
  protected:
    static std::vector<float> ShownHealth(const Rig& rig) {
        std::vector<float> shown;
        for (HealthText* t :
             rig.vitals->healthGuiObjInstance->GetComponentsInChildren<HealthText>(true))
            shown.push_back(t->healthGui);
        return shown;
    }
    static std::vector<std::string> PainSounds() {
        std::vector<std::string> pain;
        // rfind from position 0 can match only at the start, so this keeps the clips whose names
        // begin with "Pain", in their original order, and drops the other one-shots.
        for (const std::string& clip : OneShots())
            if (clip.rfind("Pain", 0) == 0) pain.push_back(clip);
        return pain;
    }
};

TEST_F(VitalsTest, DamageRoundsHalvesToEvenAndKillsOnceBelowOne) {
    struct Case {
        std::vector<float> hits;
        float hitPoints;
        float shown;
        int deaths;
    };
    // Hit points keep their fraction and only the shown number is rounded, halves to the even
    // side: 97.5 shows 98, 96.5 shows 96. At 1 the player still lives, at 0.5 he is dead. Overkill
    // is not cut off at 0 (100 - 150 = -50), and in the last case the second hit of 10 no longer
    // counts.
    for (const Case& c :
         {Case{{2.5f}, 97.5f, 98, 0}, Case{{3.5f}, 96.5f, 96, 0}, Case{{99}, 1, 1, 0},
          Case{{99.5f}, 0.5f, 0, 1}, Case{{150}, -50, -50, 1}, Case{{150, 10}, -50, -50, 1}}) {
        SCOPED_TRACE(c.hitPoints);
        ResetRange();
        // The capture opens before the rig is built, so a "fadein" entry logged at spawn would be
        // counted too and upset the expected 0.
        LogCapture log;
        Rig rig = StandingRig();
        for (float hit : c.hits) rig.vitals->ApplyDamage(hit);
        EXPECT_FLOAT_EQ(rig.vitals->hitPoints, c.hitPoints);
        EXPECT_EQ(ShownHealth(rig), (std::vector<float>{c.shown, c.shown}));
        Frames(1);
        EXPECT_FLOAT_EQ(GUI_Controller::health, c.shown);
        // Each death starts one fade to the fail panel.
        EXPECT_EQ(log.Count(LogLevel::Info, "fadein"), c.deaths);
    }
}

TEST_F(VitalsTest, HealingIsCappedAndTheDeadStayDead) {
    struct Case {
        float hitPoints;
        float heal;
        float after;
    };
    for (const Case& c : {Case{150, 100, 200}, Case{60, 25, 85}, Case{0.5f, 100, 0.5f}}) {
        SCOPED_TRACE(c.hitPoints);
        ResetRange();
        Rig rig = StandingRig();
        rig.vitals->hitPoints = c.hitPoints;
        // recoverhealth takes no amount, so a heal of 100 in the table selects it and other values
        // go to HealPlayer. From 150 it would reach 250, which is held at 200.
        if (c.heal == 100)
            rig.vitals->recoverhealth();
        else
            rig.vitals->HealPlayer(c.heal);
        EXPECT_FLOAT_EQ(rig.vitals->hitPoints, c.after);
    }
}

TEST_F(VitalsTest, PainSoundFollowsTheHitAndWaitsBeforeTheNext) {
    struct Case {
        float hitPoints;
        float damage;
        bool underWater;
        const char* clip;
    };
    // At full health 30 is still a light hit and 31 a heavy one. With 60 points a hit of 25 is
    // heavy already, so the damage alone does not decide. Holding the breath overrides this: even
    // 5 points bring the drowning clip.
    for (const Case& c : {Case{100, 30, false, "PainLittle"}, Case{100, 31, false, "PainBig"},
                          Case{60, 25, false, "PainBig"}, Case{100, 5, true, "PainDrown"}}) {
        SCOPED_TRACE(c.clip);
        ResetRange();
        Rig rig = StandingRig();
        rig.vitals->hitPoints = c.hitPoints;
        rig.walker->holdingBreath = c.underWater;
        const float now = Time::time();
        rig.vitals->ApplyDamage(c.damage);
        EXPECT_EQ(PainSounds(), std::vector<std::string>{c.clip});
        EXPECT_GE(rig.vitals->gotHitTimer, now + 0.5f);
        EXPECT_LE(rig.vitals->gotHitTimer, now + 0.75f);
    }
}

TEST_F(VitalsTest, TwoHitsWithinHalfASecondMakeOnePainSound) {
    Rig rig = StandingRig();
    // The hits fall at 0, 0.3 and 0.8 s, and a sound blocks the next for 0.5 to 0.75 s. So the
    // second hit has to be silent and the third has to be heard.
    rig.vitals->ApplyDamage(1);
    Seconds(0.3f);
    rig.vitals->ApplyDamage(1);
    EXPECT_EQ(PainSounds().size(), 1u);
    Seconds(0.5f);
    rig.vitals->ApplyDamage(1);
    EXPECT_EQ(PainSounds().size(), 1u);  // the first has ended, the third plays
    // A count of 1 would also fit a silent third hit. The timer tells the two apart: the wait set
    // by the first hit ended by 0.75 s, so at 0.8 s it lies ahead only if the third hit set it
    // again.
    EXPECT_GT(rig.vitals->gotHitTimer, Time::time());
}

TEST_F(VitalsTest, MissingPainClipsLeaveTheTimerAlone) {
    // Ten points at full health would pick PainLittle, yet with painBig empty no pain sound plays
    // and gotHitTimer keeps its -1, so a later hit is not held back by a sound nobody heard.
    Rig rig = SpawnRig({0, 0, 0}, [](Rig& r) { r.vitals->painBig = {}; });
    Seconds(1);
    rig.vitals->ApplyDamage(10);
    EXPECT_TRUE(PainSounds().empty());
    EXPECT_FLOAT_EQ(rig.vitals->gotHitTimer, -1);
    rig.walker->holdingBreath = true;
    rig.vitals->painDrown = {};
    rig.vitals->ApplyDamage(10);
    EXPECT_FLOAT_EQ(rig.vitals->gotHitTimer, -1);
}

TEST_F(VitalsTest, PainFlashStartsAtTheHitsStrengthAndFadesIn075Seconds) {
    // The starting alpha is a fifth of the damage, capped at 1: 1 point gives 0.2, 2.5 give 0.5,
    // and from 5 upward the flash starts fully opaque.
    for (const auto& [damage, alpha] : {std::pair{1.0f, 0.2f}, std::pair{2.5f, 0.5f},
                                        std::pair{5.0f, 1.0f}, std::pair{40.0f, 1.0f}}) {
        SCOPED_TRACE(damage);
        ResetRange();
        Rig rig = StandingRig();
        rig.vitals->ApplyDamage(damage);
        GameObject* flash = GameObject::Find("PainFlash(Clone)");
        ASSERT_NE(flash, nullptr);
        const RawImage* image = flash->GetComponent<RawImage>();
        EXPECT_FLOAT_EQ(image->color.a, alpha);
        EXPECT_FLOAT_EQ(image->color.r, 0.221f);
        EXPECT_EQ(image->texture.name, "PainFlash");
        Frames(1);
        const std::vector<Color> drawn = DrawnWith("PainFlash");
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_FLOAT_EQ(drawn[0].a, alpha);  // the first frame drawn shows the full strength
        // With the frame above, this ends just short of 0.75 s, and the next 0.04 s go just beyond
        // it: the flash object must still exist at the first check and be gone at the second.
        Seconds(0.72f);
        EXPECT_NE(GameObject::Find("PainFlash(Clone)"), nullptr);
        Seconds(0.04f);
        EXPECT_EQ(GameObject::Find("PainFlash(Clone)"), nullptr);
    }
}

TEST_F(VitalsTest, AHitKicksTheViewThatThenSettles) {
    Rig rig = StandingRig();
    const Quaternion rest = rig.camera->localRotation();
    rig.vitals->ApplyDamage(10);
    const float kicked = Quaternion::Angle(rest, rig.camera->localRotation());
    EXPECT_GT(kicked, 5);  // at least 0.15 of a 50-degree turn
    Seconds(1.5f);
    EXPECT_LT(Quaternion::Angle(rest, rig.camera->localRotation()), 0.5f);
}

TEST_F(VitalsTest, ZoomLatchInTheThreeAimingModes) {
    struct Press {
        float seconds;
        bool zoomedWhileHeld;
        bool zoomedAfter;
    };
    struct Case {
        const char* mode;
        float zoomDelay;
        std::vector<Press> presses;
    };
    // zoomDelay is the longest press that still counts as a tap. At 0 no press is one, so the zoom
    // ends on release; at 999 each of these presses is one and flips the latch. At 0.4 a press of
    // 0.2 s latches, the next undoes it, and 0.5 s counts as holding and ends on release.
    const Case cases[] = {
        {"hold", 0, {{0.5f, true, false}, {0.2f, true, false}}},
        {"toggle", 999, {{0.2f, true, true}, {0.6f, false, false}, {0.6f, true, true}}},
        {"both", 0.4f, {{0.2f, true, true}, {0.2f, false, false}, {0.5f, true, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ResetRange();
        Rig rig = StandingRig();
        rig.vitals->zoomDelay = c.zoomDelay;
        for (const Press& p : c.presses) {
            rig.input->zoomHold = true;
            Seconds(p.seconds);
            EXPECT_EQ(rig.vitals->zoomed, p.zoomedWhileHeld) << p.seconds;
            rig.input->zoomHold = false;
            Seconds(0.1f);
            EXPECT_EQ(rig.vitals->zoomed, p.zoomedAfter) << p.seconds;
        }
    }
}

TEST_F(VitalsTest, NoZoomWhileCrawling) {
    Rig rig = StandingRig();
    rig.vitals->zoomDelay = 0;
    // One frame of proneHold is enough to lie down. Moving then makes it a crawl, which the
    // assertion confirms before the zoom is tried.
    rig.input->proneHold = true;
    Frames(1);
    rig.input->proneHold = false;
    rig.input->moveY = 1;
    Seconds(0.5f);
    ASSERT_TRUE(rig.walker->proneMove);
    rig.input->zoomHold = true;
    Seconds(0.3f);
    EXPECT_FALSE(rig.vitals->zoomed);
}

TEST_F(VitalsTest, TheCrosshairHidesWhileZoomedAndReturns02SecondsAfter) {
    Rig rig = StandingRig();
    rig.vitals->zoomDelay = 0;
    auto* reticle = rig.vitals->CrosshairGuiObjInstance->GetComponentInChildren<RawImage>();
    ASSERT_TRUE(reticle->enabled());
    EXPECT_FLOAT_EQ(reticle->color.a, 0.25f);
    rig.input->zoomHold = true;
    Seconds(0.3f);
    EXPECT_FALSE(reticle->enabled());
    rig.input->zoomHold = false;
    // 0.16 s after the release is still inside the 0.2 s wait; the next 0.08 s make 0.24 and bring
    // the crosshair back.
    Seconds(0.16f);
    EXPECT_FALSE(reticle->enabled());
    Seconds(0.08f);
    EXPECT_TRUE(reticle->enabled());
}

// Counts what the use ray asks of the object it hits.
class UseCounter : public Behaviour {
    STRIKE_TYPE(UseCounter, Behaviour)
    static void Reflect(TypeBuilder<UseCounter>& b) {
        b.Method("PickUpItem", &UseCounter::PickUpItem)
            .Method("ActivateObject", &UseCounter::ActivateObject);
    }
    int pickups = 0;
    int activations = 0;
    void PickUpItem() { ++pickups; }
    void ActivateObject() { ++activations; }
};

TEST_F(VitalsTest, HoldingUseActivatesOnceUntilReleased) {
    Rig rig = StandingRig();
    // A usable switch on a panel, within reach in front of the eyes; the counter sits on the
    // panel, the message goes up from the switch.
    GameObject* panel = GameObject::Create("Panel");
    auto* counter = panel->AddComponent<UseCounter>();
    GameObject* lever =
        Box("Lever", rig.camera->position() + Vector3(0, 0, 1.2f), {0.6f, 0.6f, 0.2f});
    lever->tag = "Usable";
    lever->transform()->SetParent(panel->transform());
    Seconds(1);  // no use ray while the weapon comes up
    EXPECT_TRUE(rig.vitals->crosshairTextureState);
    auto* reticle = rig.vitals->CrosshairGuiObjInstance->GetComponentInChildren<RawImage>();
    EXPECT_EQ(reticle->texture.name, "Ring");
    EXPECT_FLOAT_EQ(reticle->color.a, 0.5f);

    rig.input->useHold = true;
    // The button stays down for many frames, but the panel gets one request of each kind. Two
    // frames with the button up then arm the ray for another press.
    Seconds(1);
    EXPECT_EQ(counter->activations, 1);
    EXPECT_EQ(counter->pickups, 1);
    rig.input->useHold = false;
    Frames(2);
    rig.input->useHold = true;
    Frames(2);
    EXPECT_EQ(counter->activations, 2);

    Object::Destroy(lever);
    Frames(2);
    EXPECT_FALSE(rig.vitals->crosshairTextureState);
    EXPECT_EQ(reticle->texture.name, "Crosshair");
}

TEST_F(VitalsTest, RegenerationStartsSevenSecondsAfterTheLastHit) {
    Rig rig = SpawnRig({0, 0, 0}, [](Rig& r) { r.vitals->regenerateHealth = true; });
    Seconds(1);
    rig.vitals->hitPoints = 70;
    rig.vitals->ApplyDamage(10);
    Seconds(6.9f);
    EXPECT_FLOAT_EQ(rig.vitals->hitPoints, 60);
    // 6.9 + 1.1 = 8 s since the hit, so healing has run for 1 s at 25 points a second: 60 + 25 =
    // 85. Two more seconds would give 135, but healing stops at 100, with up to half a point of
    // overshoot allowed.
    Seconds(1.1f);
    EXPECT_NEAR(rig.vitals->hitPoints, 60 + 25 * 1.0f, 1.0f);
    Seconds(2);
    EXPECT_GE(rig.vitals->hitPoints, 100);
    EXPECT_LE(rig.vitals->hitPoints, 100.5f);
    const float settled = rig.vitals->hitPoints;
    Seconds(1);
    EXPECT_FLOAT_EQ(rig.vitals->hitPoints, settled);
}

TEST_F(VitalsTest, ASlowedTimeScaleEasesBackAndBulletTimeTogglesWithItsSounds) {
    Rig rig = StandingRig();
    Time::SetTimeScale(0.5f);
    const float start = Time::time();
    ASSERT_TRUE(RunUntil([] { return Time::timeScale() == 1; }, 1));
    EXPECT_NEAR(Time::time() - start, 0.16f, 0.03f);

    auto* source = rig.player->GetComponent<AudioSource>();
    rig.input->bulletTimePress = true;
    Frames(1);
    rig.input->bulletTimePress = false;
    EXPECT_TRUE(rig.vitals->bulletTimeActive);
    EXPECT_EQ(source->clip.name, "BulletTimeEnter");
    EXPECT_TRUE(source->isPlaying());
    Seconds(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.35f);
    EXPECT_FLOAT_EQ(source->pitch, 0.35f);
    rig.input->bulletTimePress = true;
    Frames(1);
    rig.input->bulletTimePress = false;
    EXPECT_EQ(source->clip.name, "BulletTimeExit");
    Seconds(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(VitalsTest, PauseHoldsTheTimeScaleAtZeroUntilPressedAgain) {
    Rig rig = StandingRig();
    rig.input->pausePress = true;
    Frames(1);
    rig.input->pausePress = false;
    // A slowed scale eases back to 1 in about 0.16 s, as tested above; half a second shows that a
    // pause is exempt from that.
    Seconds(0.5f);
    EXPECT_EQ(Time::timeScale(), 0);
    rig.input->pausePress = true;
    Frames(1);
    rig.input->pausePress = false;
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(VitalsTest, TheLeanColliderPassesHitsToThePlayer) {
    Rig rig = StandingRig();
    auto* lean = GameObject::Find("!!!FPS Camera/LeanCollider")->GetComponent<LeanColliderDamage>();
    lean->ApplyDamage(12);
    EXPECT_FLOAT_EQ(rig.vitals->hitPoints, 88);
}

TEST_F(VitalsTest, ARestartFadesOutOnceAndSwitchesTheWeaponsOff) {
    LogCapture log;
    Rig rig = StandingRig();
    GameObject* weapons = GameObject::Find("Weapon Sway/Weapons");
    // Any behaviour would do on the Weapons object: the counter serves here just to show, through
    // its enabled flag, that the restart switches off what hangs there.
    auto* gun = weapons->AddComponent<UseCounter>();
    rig.input->restartHold = true;
    Seconds(0.5f);
    EXPECT_TRUE(rig.vitals->restarting);
    EXPECT_FALSE(gun->enabled());
    EXPECT_EQ(log.Count(LogLevel::Info, "fadein"), 1);
    Seconds(2.6f);
    EXPECT_TRUE(GUI_Controller::missionfailed);
}

}  // namespace
}  // namespace strike
