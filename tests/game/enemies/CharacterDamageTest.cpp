// Enemy hit points, head hits, death into a ragdoll, the kill count and the body's removal.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "game/core/GameController.h"
#include "game/core/PrefKeys.h"
#include "game/enemies/RemoveBody.h"
#include "game/mission_ui/GUI_Controller.h"
#include "tests/game/enemies/SoldierWorld.h"

namespace strike {
namespace {

// Stands in for the mission's reward-sound player on "AudioControl".
class RewardCounter : public Behaviour {
    STRIKE_TYPE(RewardCounter, Behaviour)
    static void Reflect(TypeBuilder<RewardCounter>& b) {
        // Registered under its name, so that the game can reach it by string; nothing in these
        // tests calls it directly.
        b.Method("PlayRewardSound", &RewardCounter::PlayRewardSound);
    }
    int played = 0;
    void PlayRewardSound() { ++played; }
};

// The masses differ so that an expected velocity also tells which part was pushed: the same
// impulse moves the leg four times as fast as the chest.
constexpr float kChestMass = 20;
constexpr float kLegMass = 5;
const Vector3 kLegOffset{0, -0.7f, 0};  // from the ragdoll's root

class CharacterDamageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Both counters are static and outlive a test's world, so kills from an earlier test would
        // add to the counts expected here.
        GUI_Controller::KilledAnimals = 0;
        GameController::waveIndexCounter = 0;
        reward = GameObject::Create("AudioControl")->AddComponent<RewardCounter>();
        MakeRagdollTemplate();
    }

    // A ragdoll of a chest and a leg on the limb layer, with a gun that outlives it.
    void MakeRagdollTemplate() {
        GameObject* holder = GameObject::Create("Templates");
        // The template is parked under a deactivated object; the tests look at the copies spawned
        // when a soldier dies.
        holder->SetActive(false);
        ragdoll = GameObject::Create("Ragdoll");
        ragdoll->transform()->SetParent(holder->transform());
        auto part = [&](const char* name, Vector3 at, float mass) {
            GameObject* g = GameObject::Create(name);
            g->layer = layers::kProps;
            g->transform()->SetParent(ragdoll->transform(), false);
            g->transform()->SetLocalPosition(at);
            g->AddComponent<BoxCollider>()->SetSize({0.4f, 0.5f, 0.3f});
            g->AddComponent<Rigidbody>()->SetMass(mass);
            return g;
        };
        part("Chest", {0, 0.3f, 0}, kChestMass);
        part("Leg", kLegOffset, kLegMass);
        GameObject* gun = part("Gun", {0.6f, 0.3f, 0.5f}, 2);
        // GunPickup refers to a child of the template, so a spawned copy ends up with a reference
        // to its own gun and the template's gun is left alone.
        ragdoll->AddComponent<RemoveBody>()->GunPickup = gun;
    }

    // A fresh soldier 20 units from the player, out of his sight range for the tests' span.
    CharacterDamage* Soldier(Vector3 at = {0, 1.1f, 40}) {
        AI* brain = world.Soldier(at, 0, [&](AI& ai) {
            ai.doPatrol = false;
            auto* damage = ai.GetComponent<CharacterDamage>();
            damage->deadReplacement = ragdoll;
        });
        // One frame passes before the soldier is handed out, so that hits land on a soldier that
        // has already run, with AIComponent ready to be read.
        world.StepFrames(1);
        return brain->GetComponent<CharacterDamage>();
    }

    static Rigidbody* Part(GameObject* body, const char* name) {
        return body->transform()->Find(name)->gameObject()->GetComponent<Rigidbody>();
    }
    // A clone's name carries the "(Clone)" suffix, so this search passes over the template. It
    // gives null while nobody has died, and with two bodies in the scene it could not tell them
    // apart.
    static GameObject* SpawnedRagdoll() { return GameObject::Find("Ragdoll(Clone)"); }

    testkit::SoldierWorld world;
    RewardCounter* reward = nullptr;
    GameObject* ragdoll = nullptr;
};

// The soldier starts with 100 hit points and a range of 30. The first hit gives 100 - 30 = 70 and
// 30 * 3 = 90, the second 70 - 30 = 40 and 90 * 3 = 270, so the tripling builds on the last value.
TEST_F(CharacterDamageTest, ABodyHitOfThirtyLeavesSeventyAndTriplesTheRangeEachTime) {
    CharacterDamage* soldier = Soldier();
    ASSERT_TRUE(soldier->BloodEffect);
    soldier->ApplyDamage(30, {0, 0, 1}, {0, 2, 0});
    EXPECT_EQ(soldier->hitPoints, 70);
    EXPECT_FLOAT_EQ(soldier->AIComponent->attackRange, 90);
    EXPECT_TRUE(soldier->BloodEffect->isPlaying());
    EXPECT_EQ(soldier->attackDir2, Vector3(0, 0, 1));
    EXPECT_EQ(soldier->attackerPos2, Vector3(0, 2, 0));
    soldier->ApplyDamage(30, {0, 0, 1}, {0, 2, 0});
    EXPECT_EQ(soldier->hitPoints, 40);
    EXPECT_FLOAT_EQ(soldier->AIComponent->attackRange, 270);
}

TEST_F(CharacterDamageTest, AHeadHitOfThreeTimesFortyKillsAtOnceWithOneKillAndARewardSound) {
    AutoWayPoint* first = world.Route(1, {{0, 1, 60}, {6, 1, 60}})[0];
    CharacterDamage* soldier = Soldier();
    soldier->AIComponent->firstWayPoint = first;
    soldier->AIComponent->waypointgroup = first->transform()->parent()->gameObject();
    // These references are taken before the kill because they turn false once their object is
    // destroyed, which a raw pointer would not show.
    Ref<GameObject> route = soldier->AIComponent->waypointgroup;
    Ref<GameObject> body = soldier->gameObject();
    const Vector3 at = soldier->transform()->position();

    soldier->HeadShotDamage(3 * 40, {0, 0, 1}, {0, 2, 0});
    // The hit of 120 is larger than the 100 hit points left, so the count has to stop at 0 and not
    // go on to -20.
    EXPECT_EQ(soldier->hitPoints, 0);
    EXPECT_FALSE(soldier->BloodEffect->isPlaying());  // head hits do not bleed
    EXPECT_EQ(GUI_Controller::KilledAnimals, 1);
    EXPECT_EQ(GameController::waveIndexCounter, 1);
    EXPECT_EQ(reward->played, 1);
    // The ragdoll must exist as soon as the hit returns, without a frame in between, and stand
    // where the soldier stood.
    GameObject* dead = SpawnedRagdoll();
    ASSERT_NE(dead, nullptr);
    EXPECT_EQ(dead->transform()->position(), at);

    // Later hits only bleed: nothing more is counted.
    soldier->ApplyDamage(30, {0, 0, 1}, {0, 2, 0});
    soldier->HeadShotDamage(90, {0, 0, 1}, {0, 2, 0});
    EXPECT_TRUE(soldier->BloodEffect->isPlaying());
    EXPECT_EQ(GUI_Controller::KilledAnimals, 1);
    EXPECT_EQ(reward->played, 1);

    // Destruction takes effect with the frame. Until this step the dead soldier can still be hit,
    // as above; after it both he and his route are gone.
    world.StepFrames(1);
    EXPECT_FALSE(body);
    EXPECT_FALSE(route);
}

// No frame runs between the two kills, so both have to be counted inside the hits themselves. The
// second hit is far above 100 but still counts as one kill.
TEST_F(CharacterDamageTest, TwoDeathsInOneFrameCountTwoKills) {
    CharacterDamage* a = Soldier({-3, 1.1f, 40});
    CharacterDamage* b = Soldier({3, 1.1f, 40});
    a->ApplyDamage(100, {0, 0, 1}, {0, 2, 0});
    b->ApplyDamage(250, {0, 0, 1}, {0, 2, 0});
    EXPECT_EQ(GUI_Controller::KilledAnimals, 2);
    EXPECT_EQ(GameController::waveIndexCounter, 2);
    world.StepFrames(1);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Flesh").empty());
    EXPECT_EQ(reward->played, 0);  // body hits earn no reward sound
}

TEST_F(CharacterDamageTest, WithoutARagdollADeathOnlySoundsAndIsNotCounted) {
    // The search at the end expects a sound object, so effects are switched on before the soldier
    // exists.
    WritePref(keys::soundfx, kSettingOn);
    CharacterDamage* soldier = Soldier();
    soldier->deadReplacement = nullptr;
    soldier->dieSound = world.Clip("Hurt");
    soldier->ApplyDamage(100, {0, 0, 1}, {0, 2, 0});
    world.StepFrames(1);
    EXPECT_TRUE(soldier);  // still standing there
    EXPECT_EQ(GUI_Controller::KilledAnimals, 0);
    EXPECT_NE(GameObject::Find("One shot audio"), nullptr);
}

TEST_F(CharacterDamageTest, TheBodyIsRemovedAfterItsStayTimeAndTheGunStays) {
    for (bool removeBody : {true, false}) {
        SCOPED_TRACE(removeBody ? "removed" : "kept");
        CharacterDamage* soldier = Soldier();
        soldier->removeBody = removeBody;
        soldier->bodyStayTime = 15;
        soldier->ApplyDamage(100, {0, 0, 1}, {0, 2, 0});
        Ref<GameObject> dead = SpawnedRagdoll();
        ASSERT_TRUE(dead);
        RemoveBody* remover = dead->GetComponent<RemoveBody>();
        // The soldier's removeBody flag arrives on the ragdoll as the enabled state of its
        // RemoveBody, so a body that is to be kept has a remover that is switched off.
        EXPECT_EQ(remover->enabled(), removeBody);
        Ref<GameObject> gun = remover->GunPickup;
        // 14.8 s ends just short of the 15 s stay, and the next 0.4 s brings the total to 15.2 s,
        // so the removal has to fall between the two checks.
        world.StepSeconds(14.8f);
        EXPECT_TRUE(dead);
        world.StepSeconds(0.4f);
        EXPECT_EQ(static_cast<bool>(dead), !removeBody);
        ASSERT_TRUE(gun);
        // A gun still parented to the body would be destroyed with it. It is therefore detached on
        // removal and has no parent, while a kept body still holds its gun.
        EXPECT_EQ(gun->transform()->parent() == nullptr, removeBody);
        // Another minute shows that a kept body is not merely removed late.
        world.StepSeconds(60);
        EXPECT_EQ(static_cast<bool>(dead), !removeBody);
        if (dead) Object::Destroy(dead.get());
        Object::Destroy(gun.get());
        world.StepFrames(1);
    }
}

// Where the throw goes: along the shot onto the limb it hits, or away from the attacker onto
// the chest when the direction's x is 0 (a shot straight along z, or a soldier's shot).
TEST_F(CharacterDamageTest, TheRagdollIsThrownAlongTheShotOrOffTheChest) {
    struct Case {
        const char* what;
        Vector3 direction;
        bool headShot;
        Vector3 attackerFromSoldier;
        const char* pushed;
        Vector3 velocity;  // of the pushed part
    };
    // The slant has length 1, since 0.36 + 0.64 = 1, so the factors in the expected velocities are
    // the impulses themselves.
    const Vector3 slant = Vector3(0.6f, 0, 0.8f);
    // Five units back along the slant puts the attacker at (-3, -0.7, -4) from the soldier, so a
    // line from him in the shot's direction runs through the leg.
    const Vector3 behindLeg = kLegOffset - slant * 5;
    // Expected velocity is impulse over mass. A chest push of 10 gives 10 / 20 = 0.5, a slanted
    // body hit gives the leg 1 / 5 = 0.2 along the slant, and a slanted head hit gives it (1.2, 4,
    // 1.6), with a lift that body hits lack.
    for (const Case& c : {
             Case{"along z", {0, 0, 1}, false, {0, 0, -5}, "Chest", {0, 0, 10 / kChestMass}},
             Case{"by a soldier", {0, 0, 0}, false, {-4, 0, 0}, "Chest", {10 / kChestMass, 0, 0}},
             Case{"slanted body hit", slant, false, behindLeg, "Leg", slant / kLegMass},
             Case{"slanted head hit", slant, true, behindLeg, "Leg",
                  (slant * 2 + Vector3::up() * 4) * 5 / kLegMass},
         }) {
        SCOPED_TRACE(c.what);
        CharacterDamage* soldier = Soldier();
        const Vector3 attacker = soldier->transform()->position() + c.attackerFromSoldier;
        if (c.headShot)
            soldier->HeadShotDamage(300, c.direction, attacker);
        else
            soldier->ApplyDamage(300, c.direction, attacker);
        GameObject* dead = SpawnedRagdoll();
        ASSERT_NE(dead, nullptr);
        // Read before any frame has run, so gravity and contacts have not yet changed what the
        // push gave. For the same reason the other part can be compared with exactly zero.
        const Vector3 v = Part(dead, c.pushed)->velocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-3f);
        EXPECT_NEAR(v.z, c.velocity.z, 1e-3f);
        const char* other = std::string(c.pushed) == "Chest" ? "Leg" : "Chest";
        EXPECT_EQ(Part(dead, other)->velocity(), Vector3::zero());
        Object::Destroy(dead);  // out of the next case's way
        world.StepFrames(1);
    }
}

TEST(CopyTransformsTest, NamesakesTakeTheSourcePoseAndTheRestKeepTheirOwn) {
    testkit::SoldierWorld world;
    auto make = [](const char* name, Transform* parent, Vector3 at, float yaw) {
        GameObject* g = GameObject::Create(name);
        if (parent) g->transform()->SetParent(parent, false);
        g->transform()->SetLocalPosition(at);
        g->transform()->SetLocalRotation(Quaternion::Euler(0, yaw, 0));
        return g->transform();
    };
    Transform* src = make("Soldier", nullptr, {5, 1, 5}, 90);
    Transform* srcArm = make("Arm", make("Chest", src, {0, 0.3f, 0}, 10), {0.4f, 0, 0}, -30);
    Transform* dst = make("Ragdoll", nullptr, {0, 0, 0}, 0);
    Transform* dstChest = make("Chest", dst, {0, 0.5f, 0}, 0);
    Transform* dstArm = make("Arm", dstChest, {0.2f, 0, 0}, 0);
    Transform* dstLeg = make("Leg", dst, {0, -0.5f, 0}, 0);  // no namesake

    // Names are matched level by level: Chest below the root, then Arm below Chest. The arm's
    // world position agrees only when the root's pose, the chest's 10 degree turn and the arm's
    // own offset have all been taken over.
    CharacterDamage::CopyTransformsRecurse(src, dst);
    EXPECT_EQ(dst->position(), src->position());
    EXPECT_LT(Quaternion::Angle(dstChest->rotation(), src->Find("Chest")->rotation()), 0.01f);
    EXPECT_LT(Vector3::Distance(dstArm->position(), srcArm->position()), 1e-5f);
    EXPECT_LT(Quaternion::Angle(dstArm->rotation(), srcArm->rotation()), 0.01f);
    // Compared in local space, because the leg still travels with its root, which has moved to (5,
    // 1, 5).
    EXPECT_LT(Vector3::Distance(dstLeg->localPosition(), Vector3(0, -0.5f, 0)), 1e-5f);
}

}  // namespace
}  // namespace strike
