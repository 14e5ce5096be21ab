/*
 * Runs the real weapon components in an engine context held by the fixture. StartMission sets the
 * shop index, registers Build as the scene's builder, loads the scene, runs one frame and then
 * looks up the components, so the helpers that use those pointers need it first. Tests write input
 * and walker fields directly and move time on with Step, Frames, Tap or Switch. Another
 * StartMission builds a new scene and refills the pointers, so a weapon reference taken earlier
 * must be fetched again. Call Settle before testing switches or reloads.
 */
#pragma once
// What the weapon tests share: a mission scene built in code with the player, a camera, the
// weapon root and its 24 slots (empty hands, a sidearm, a knife, a shotgun in slot 3, the
// MP5 in slot 4 and plain rifles elsewhere), short pose clips, an ammunition display and a
// drop template. The walker, the vitals and the bobs sit on the player switched off, so a
// test sets their flags (sprinting, hit points, the aim request) and nothing else changes
// them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameTypes.h"
#include "game/core/GameLayers.h"
#include "game/core/PrefKeys.h"
#include "game/menus/carSelection.h"
#include "game/player/AmmoText.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/HorizontalBob.h"
#include "game/player/InputControl.h"
#include "game/player/JoystickEvent.h"
#include "game/player/VerticalBob.h"
#include "game/weapons/Ironsights.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"

namespace strike::testkit {

// Slot numbers are positions in weaponOrder, not shop indexes: shop gun 0 is in slot 4 and shop
// gun 1 in slot 3.
inline constexpr int kPistolSlot = 1;
inline constexpr int kKnifeSlot = 2;
inline constexpr int kShotgunSlot = 3;
inline constexpr int kMP5Slot = 4;
inline constexpr float kEye = 1.9f;  // camera height; shots fly along +z from (0, kEye, 0)

// A clip turning `path` about y from 0 to `degrees` over `length` seconds.
inline AnimationClip TurnClip(std::string name, std::string path, float degrees, float length,
                              WrapMode wrap = WrapMode::Once) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.wrapMode = wrap;
    clip.length = length;
    // The path starts from the object that holds the Animation, and an empty one turns that object
    // itself. The turn is linear: -35 degrees over 1 second stands at -17.5 after half a second.
    clip.curves.push_back(ClipCurve::Pose(std::move(path), "localEulerAngles.y",
                                          AnimationCurve::Linear({{0, 0}, {length, degrees}})));
    return clip;
}

class WeaponRigTest : public ::testing::Test {
  protected:
    // Changes one slot's weapon before the mission starts.
    using Tuning = std::function<void(int slot, WeaponBehavior&)>;

    void SetUp() override {
        RegisterGameTypes();
        // Comes before the first WritePref, so that the setting lands in this test's own store.
        PlayerPrefs::Use(&store);
        WritePref(keys::soundfx, kSettingOn);
        Random::InitState(7);
        // A static flag, which would otherwise keep whatever an earlier test left in it.
        JoystickEvent::joystickended = true;
        AnimationLibrary& library = engine.GetSystem<AnimationSystem>().library();
        // ClampForever holds the last angle, so the sprint pose stays for as long as the sprint
        // does.
        library.AddClip(TurnClip("RifleSprinting", "Pivot", -35, 1, WrapMode::ClampForever));
        library.AddClip(TurnClip("PistolSprinting", "Pivot", -20, 1, WrapMode::ClampForever));
        for (const char* clip : {"FireRifle", "ReloadRifle", "ReadyRifle", "Neutral",
                                 "MeleeSwingLeft", "MeleeSwingRight"})
            library.AddClip(TurnClip(clip, "", 5, 0.3f));
    }
    void TearDown() override {
        // The store dies with the fixture while the preferences are global, so they must let go of
        // it here.
        PlayerPrefs::Use(nullptr);
        carSelection::carIndex = 0;
    }

    // Loads the mission with shop gun `carIndex` and runs its first frame.
    void StartMission(int carIndex = 0, Tuning tune = {}) {
        // Set before the load, because the inventory picks its weapon from this index during the
        // first frame.
        carSelection::carIndex = carIndex;
        // The tuning is captured by value, since the builder stays registered after this call has
        // returned.
        engine.scenes().builders().Register("Mission", [this, tune](Scene& s) { Build(s, tune); });
        ASSERT_TRUE(engine.scenes().LoadNow("Mission"));
        engine.StepFrames(1);
        player = GameObject::Find("Player");
        input = player->GetComponent<InputControl>();
        vitals = player->GetComponent<FPSPlayer>();
        walker = player->GetComponent<FPSRigidBodyWalker>();
        sights = player->GetComponent<Ironsights>();
        inventory = GameObject::Find("Weapons")->GetComponent<PlayerWeapons>();
        camera = Camera::main();
    }
    // Past the first two seconds of a level, when switching and reloading are allowed.
    void Settle() { engine.StepSeconds(2.1f); }

    // Dereferences without a check, so it needs a started mission and a slot from 0 to 23.
    WeaponBehavior& Slot(int slot) { return *inventory->WeaponAt(slot); }
    WeaponBehavior& InHand() { return *inventory->CurrentWeaponBehaviorComponent; }
    // The weapon root's sources: 0 shots, 1 reloads and clicks.
    AudioSource& Source(int i) { return *inventory->aSources.at(static_cast<std::size_t>(i)); }
    void Step(float seconds) { engine.StepSeconds(seconds); }
    void Frames(int n) { engine.StepFrames(n); }

    // A button pressed long enough for a physics tick to see it, then released.
    void Tap(bool InputControl::*button) {
        // The button is named by a pointer to member, as in Tap(&InputControl::reloadPress). Six
        // frames pass in all, three held and three released, which tests with tight times have to
        // count in.
        input->*button = true;
        Frames(3);
        input->*button = false;
        Frames(3);
    }
    // Selects `slot` and waits out the switch lock.
    void Switch(int slot) {
        // Goes past the buttons straight to the inventory; the extra 0.05 seconds puts the end of
        // the lock safely behind.
        inventory->StartSelectWeapon(slot);
        Step(PlayerWeapons::kSwitchLock + 0.05f);
    }
    void Sprint(bool on) {
        // The walker is switched off, so these flags stay as set until the next call.
        walker->sprintActive = walker->moving = walker->canRun = on;
        walker->inputY = on ? 1.0f : 0.0f;
    }

    // A box across the line of fire, `distance` ahead of the camera.
    GameObject* Wall(float distance, int layer = 0) {
        GameObject* wall = GameObject::Create("Wall");
        wall->layer = layer;
        // The distance is measured to the middle of the box, which is 0.5 thick: at 10 the near
        // face is at 9.75.
        wall->transform()->SetPosition({0, kEye, distance});
        wall->AddComponent<BoxCollider>()->SetSize({6, 6, 0.5f});
        return wall;
    }

    MemoryPrefsStore store;
    EngineContext engine;
    // The scene owns these objects; the pointers are null until StartMission has run.
    GameObject* player = nullptr;
    InputControl* input = nullptr;
    FPSPlayer* vitals = nullptr;
    FPSRigidBodyWalker* walker = nullptr;
    Ironsights* sights = nullptr;
    PlayerWeapons* inventory = nullptr;
    Camera* camera = nullptr;

  private:
    static GameObject* Child(Scene& s, GameObject* parent, const std::string& name) {
        GameObject* g = s.CreateObject(name);
        // False keeps the local pose, so a new child sits exactly on its parent.
        g->transform()->SetParent(parent->transform(), false);
        return g;
    }

    Asset<AudioClip> Clip(std::string_view name) {
        return engine.GetSystem<AssetRegistry>().Get<AudioClip>(name);
    }

    void ConfigureSlot(int slot, WeaponBehavior& w) {
        // Every slot starts out carried and loaded, and the cases below change only what differs.
        // The inventory's start then clears the flag of the slots it does not hand out.
        w.haveWeapon = true;
        w.bulletsPerClip = 30;
        w.bulletsToReload = 30;
        w.bulletsLeft = 30;
        w.ammo = 60;
        // All layers except the player's.
        w.bulletMask = LayerMask(~LayerMask::Of(layers::kPlayer).value);
        w.noammoSnd = Clip("EmptyClick");
        w.fireSnd = Clip("ShotRifle");
        switch (slot) {
            case 0:
                w.unarmed = true;
                w.bulletsLeft = w.ammo = 0;
                break;
            case kPistolSlot:
                w.PistolSprintAnim = true;
                // A reload amount equal to the clip gives a reload of the whole magazine at once.
                w.bulletsPerClip = w.bulletsToReload = w.bulletsLeft = 7;
                break;
            case kKnifeSlot:
                w.meleeSwingDelay = 0.2f;
                w.fireRate = 0.5f;
                w.range = 2;
                w.bulletsPerClip = w.bulletsToReload = w.bulletsLeft = 1;
                w.ammo = 0;
                w.droppable = w.addsToTotalWeaps = false;
                break;
            case kShotgunSlot:
                w.bulletsPerClip = 7;
                // One round per reload step is what makes the shell-by-shell chain, so reloadTime
                // below is the time for one shell.
                w.bulletsToReload = 1;
                w.bulletsLeft = 7;
                w.reloadTime = 0.5f;
                // One shot sends out six projectiles but takes a single shell from the clip.
                w.projectileCount = 6;
                break;
            default:
                break;
        }
    }

    void Build(Scene& s, const Tuning& tune) {
        // Seeded again on each load, so random results do not depend on what ran before it in the
        // same test.
        Random::InitState(7);
        GameObject* templates = s.CreateObject("Templates");
        // Inactive as a parent, it keeps the display and the drop from running or falling. Their
        // own active flags stay on, so a copy placed elsewhere comes alive.
        templates->SetActive(false);
        GameObject* display = Child(s, templates, "AmmoDisplay");
        display->AddComponent<AmmoText>();
        Child(s, display, "Second")->AddComponent<AmmoText>();
        GameObject* drop = Child(s, templates, "Drop");
        drop->layer = layers::kProps;
        drop->AddComponent<BoxCollider>()->SetSize({0.1f, 0.2f, 0.6f});
        drop->AddComponent<Rigidbody>();

        GameObject* rig = s.CreateObject("!!!FPS Camera");
        rig->transform()->SetPosition({0, kEye, 0});
        GameObject* cam = Child(s, rig, "Main Camera");
        // Camera::main finds the camera by this tag.
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->fieldOfView = 75;

        GameObject* p = s.CreateObject("Player");
        p->tag = "Player";
        p->layer = layers::kPlayer;
        p->transform()->SetPosition({0, 1, 0});
        p->AddComponent<InputControl>();
        auto* w = p->AddComponent<FPSRigidBodyWalker>();
        w->SetEnabled(false);
        // With the walker off nothing computes its state, so the player is set standing on the
        // ground and unable to run until Sprint allows it.
        w->grounded = true;
        w->proneRisen = true;
        w->canRun = false;
        p->AddComponent<FPSPlayer>()->SetEnabled(false);
        p->AddComponent<VerticalBob>()->SetEnabled(false);
        p->AddComponent<HorizontalBob>()->SetEnabled(false);

        GameObject* root = s.CreateObject("Weapons");
        auto* inv = root->AddComponent<PlayerWeapons>();
        inv->playerObj = p;
        inv->ammoGuiObj = display;
        root->AddComponent<AudioSource>()->playOnAwake = false;
        Child(s, root, "OtherSource")->AddComponent<AudioSource>()->playOnAwake = false;
        for (int slot = 0; slot < 24; ++slot) {
            GameObject* g = Child(s, root, "Slot" + std::to_string(slot));
            // Switched off before the components are added, so that no weapon wakes up before its
            // fields are set.
            g->SetActive(false);
            auto* own = g->AddComponent<Animation>();
            own->clips = {"RifleSprinting", "PistolSprinting"};
            // The sprint clips on the slot turn Pivot and the weapon clips turn Mesh below it, so
            // the two animations never write to the same transform.
            Child(s, Child(s, g, "Pivot"), "Mesh")->AddComponent<Animation>()->clips = {
                "FireRifle", "ReloadRifle",    "ReadyRifle",
                "Neutral",   "MeleeSwingLeft", "MeleeSwingRight"};
            auto* weapon = g->AddComponent<WeaponBehavior>();
            weapon->playerObj = p;
            weapon->weaponMesh = g->transform()->Find("Pivot/Mesh")->gameObject();
            weapon->weaponDropObj = drop;
            ConfigureSlot(slot, *weapon);
            // Runs after ConfigureSlot, so a test's values win over the rig's.
            if (tune) tune(slot, *weapon);
            // Appending in loop order makes the index in weaponOrder equal to the slot number.
            inv->weaponOrder.emplace_back(g);
        }

        auto* aim = p->AddComponent<Ironsights>();
        aim->playerObj = p;
        aim->weaponObj = root;
        aim->CameraObj = rig;
    }
};

}  // namespace strike::testkit
