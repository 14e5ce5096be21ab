/*
 * Sets up a complete scene in which a soldier's brain can be run against a player whose state the
 * test sets by hand. The constructor registers types and layers, directs the preferences to a
 * store in memory, seeds the random sequence and then builds ground and player; tests add
 * soldiers, walls and routes afterwards and move time on by seconds or frames. Soldiers and route
 * nodes are put together while inactive and switched on last, so their components start with
 * everything in place. Tests change what a soldier perceives through the public pointers, which
 * own nothing and must not be used after the world is gone.
 */
#pragma once
// A small world for the soldier tests: flat ground, the player with its locomotion flags, lean
// point and weapon in hand, the main camera whose CameraKick leads to them, and soldiers built like
// the templates (mover, brain, damage, a weapon child). Frames are 1/60 s; the random sequence is
// seeded, so every run repeats.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/AssetRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameTypes.h"
#include "game/core/GameLayers.h"
#include "game/enemies/AI.h"
#include "game/enemies/AutoWayPoint.h"
#include "game/enemies/CharacterDamage.h"
#include "game/enemies/NPCAttack.h"
#include "game/player/CameraKick.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"

namespace strike::testkit {

// Keep one world alive at a time: the preferences and the random sequence are shared by the whole
// process, and the destructor of one world would take the store away from another.
class SoldierWorld {
  public:
    // The members, the engine among them, are constructed before this body runs, so objects can be
    // created here. Types, layer names, store and seed come first because the objects built below
    // may depend on them. Pass another seed for another random sequence.
    explicit SoldierWorld(int seed = 1) {
        RegisterGameTypes();
        layers::NameGameLayers();
        PlayerPrefs::Use(&store);
        Random::InitState(seed);
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        // One unit thick and centred at −0.5, the ground has its surface at y = 0 and reaches 200
        // units from the origin each way.
        ground->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
        MakePlayer();
    }
    // Runs before the members are destroyed, so the preferences let go of the store while it still
    // exists.
    ~SoldierWorld() { PlayerPrefs::Use(nullptr); }

    // Lets `setup` configure the brain before the soldier is enabled (as a template would).
    AI* Soldier(Vector3 at, float yaw = 0, const std::function<void(AI&)>& setup = {}) {
        GameObject* s = GameObject::Create("Soldier");
        // Inactive until the last step: head, blood effect, gun and the values from `setup` must
        // exist before the components are enabled. A value such as the spawn chance or the target
        // flag would come too late afterwards.
        s->SetActive(false);
        s->tag = "Flesh";
        s->layer = layers::kEnemyBody;
        s->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
        CharacterController* mover = s->AddComponent<CharacterController>();
        mover->SetHeight(1.6f);  // up to the shoulders: the head sits above it
        mover->SetRadius(0.4f);
        // `at` is a point inside the body, not at the feet. The capsule reaches from at.y − 1.0 to
        // at.y + 0.6, so the usual height of 1.1 puts its lower end 0.1 above the ground.
        mover->SetCenter({0, -0.2f, 0});
        AI* brain = s->AddComponent<AI>();
        s->AddComponent<CharacterDamage>();
        GameObject* head = GameObject::Create("Head");
        head->tag = "FleshHead";
        head->layer = layers::kHeadAndProps;
        head->transform()->SetParent(s->transform(), false);
        // The head cube spans 0.62 to 1.02 above `at`, starting just over the capsule's top at
        // 0.6, so the two colliders do not overlap.
        head->transform()->SetLocalPosition({0, 0.82f, 0});
        head->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
        MakeBloodEffect(s);
        GameObject* gun = GameObject::Create("Gun");
        gun->transform()->SetParent(s->transform(), false);
        gun->AddComponent<NPCAttack>();
        // Comes after all parts are attached, so `setup` has the last word on the brain's fields.
        // The check is needed because calling an empty std::function throws.
        if (setup) setup(*brain);
        s->SetActive(true);
        // The pointer does not keep the soldier alive: one whose spawn draw exceeds its chance is
        // gone after the next frame.
        return brain;
    }

    // A route of nodes numbered 1 … n, all in `group`; returns the nodes in number order.
    std::vector<AutoWayPoint*> Route(int group, const std::vector<Vector3>& nodes) {
        GameObject* route = GameObject::Create("Route" + std::to_string(group));
        std::vector<AutoWayPoint*> made;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            GameObject* n = GameObject::Create(std::to_string(i + 1));
            // Held inactive so that the node is enabled only once its group, number and mask are
            // set.
            n->SetActive(false);
            n->transform()->SetParent(route->transform());
            n->transform()->SetPosition(nodes[i]);
            AutoWayPoint* node = n->AddComponent<AutoWayPoint>();
            node->waypointGroup = group;
            // Numbers start at 1 while the vector starts at 0, so nodes[0] is number 1, which is
            // also its object's name.
            node->waypointNumber = static_cast<int>(i) + 1;
            // The same two layers that hide the player from a soldier's sight.
            node->capsuleMask = LayerMask::Of(layers::kSightBlock, layers::kHeadAndProps);
            n->SetActive(true);
            made.push_back(node);
        }
        return made;
    }

    // `center` is the middle of the box, so a wall standing on the ground needs center.y at half
    // its height, as 1.5 for a height of 3. The default layer is one that blocks sight.
    GameObject* Wall(Vector3 center, Vector3 size, int layer = layers::kSightBlock) {
        GameObject* w = GameObject::Create("Wall");
        w->layer = layer;
        w->transform()->SetPosition(center);
        w->AddComponent<BoxCollider>()->SetSize(size);
        return w;
    }

    Asset<AudioClip> Clip(const char* name) {
        auto& assets = engine.GetSystem<AssetRegistry>();
        // The cast is not checked at run time; it relies on the lookup having been made with
        // AudioClip's own asset type. A null result stays null through the cast.
        return {std::static_pointer_cast<AudioClip>(assets.Find(AudioClip::AssetType, name)), name};
    }

    void StepSeconds(float seconds) { engine.StepSeconds(seconds); }
    void StepFrames(int frames) { engine.StepFrames(frames); }

    // Declared ahead of the engine and so destroyed after it: whatever the engine tears down can
    // still count on the store being there.
    MemoryPrefsStore store;
    EngineContext engine{EngineOptions{.frameTime = 1.0f / 60.0f}};
    // Filled in by MakePlayer; the engine's objects behind them are not owned here.
    GameObject* player = nullptr;
    FPSRigidBodyWalker* walker = nullptr;
    FPSPlayer* vitals = nullptr;
    GameObject* leanPoint = nullptr;
    WeaponBehavior* weapon = nullptr;  // the player's weapon in hand

  private:
    static void MakeBloodEffect(GameObject* soldier) {
        Transform* parent = soldier->transform();
        // Each object becomes the parent of the next, giving one chain from the soldier through
        // SolderModel and LargeBloodEffect to BloodEffect1Flash. After the loop `parent` is the
        // innermost of them, which receives the particles.
        for (const char* name : {"SolderModel", "LargeBloodEffect", "BloodEffect1Flash"}) {
            GameObject* g = GameObject::Create(name);
            g->transform()->SetParent(parent, false);
            parent = g->transform();
        }
        ParticleSystem* blood = parent->gameObject()->AddComponent<ParticleSystem>();
        // Without this the effect could start when the soldier is activated; it has to wait until
        // something plays it.
        blood->playOnAwake = false;
        blood->loop = false;
        blood->duration = 0.2f;
    }

    // The player's own hooks stay off: the soldiers read only their fields.
    void MakePlayer() {
        player = GameObject::Create("Player");
        player->tag = "Player";
        player->layer = layers::kPlayer;
        player->transform()->SetPosition({0, 1, 0});
        player->AddComponent<CapsuleCollider>();
        walker = player->AddComponent<FPSRigidBodyWalker>();
        // Disabled at once, so that stance and lean stay exactly as a test sets them.
        walker->SetEnabled(false);
        vitals = player->AddComponent<FPSPlayer>();
        vitals->SetEnabled(false);
        leanPoint = GameObject::Create("LeanPoint");
        leanPoint->transform()->SetParent(player->transform(), false);
        walker->leanObj = leanPoint;

        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 50, 0});  // out of every test's way
        cam->AddComponent<Camera>();
        // From the camera tagged MainCamera two paths lead on: playerObj to the player with its
        // walker and vitals, and weaponObj through PlayerWeapons to the current weapon. Both must
        // be set, or a soldier starting at the camera could not reach the flags the tests change.
        CameraKick* kick = cam->AddComponent<CameraKick>();
        kick->SetEnabled(false);
        kick->playerObj = player;

        GameObject* weaponRoot = GameObject::Create("Weapons");
        weaponRoot->transform()->SetParent(cam->transform(), false);
        PlayerWeapons* inventory = weaponRoot->AddComponent<PlayerWeapons>();
        inventory->SetEnabled(false);
        GameObject* gun = GameObject::Create("Gun");
        // Never activated: the weapon's own hooks do not run, yet its fields can be written by
        // tests and read by soldiers.
        gun->SetActive(false);
        gun->transform()->SetParent(weaponRoot->transform(), false);
        weapon = gun->AddComponent<WeaponBehavior>();
        inventory->CurrentWeaponBehaviorComponent = weapon;
        kick->weaponObj = weaponRoot;
    }
};

}  // namespace strike::testkit
