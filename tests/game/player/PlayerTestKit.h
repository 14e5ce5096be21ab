#pragma once
// What the player tests share. PlayerSceneTest: small physics scenes built in code around the
// game's real player rig (the "FPSPlayer" template from data/), a floor and whatever a test
// adds, one physics tick per frame, sound on, seeded random numbers. PlayerFixture: the
// interface tests' headless 1280 x 720 engine with scripted fingers, an in-memory preference
// store, and builders for the camera rig with its look controller and for the player with
// its InputControl.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/data/AnimationFiles.h"
#include "engine/data/GameData.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "game/GameTypes.h"
#include "game/core/PrefKeys.h"
#include "game/mission_ui/GUI_Controller.h"
#include "game/player/CameraKick.h"
#include "game/player/FPSPlayer.h"
#include "game/player/FPSRigidBodyWalker.h"
#include "game/player/Footsteps.h"
#include "game/player/InputControl.h"
#include "game/player/SmoothMouseLook.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "tests/engine/ui/UiTestKit.h"

namespace strike::testkit {

inline const std::filesystem::path kGameData = std::filesystem::path(STRIKE_SOURCE_DIR) / "data";

// The parts of one rig copy a test talks to.
struct Rig {
    GameObject* player = nullptr;
    FPSPlayer* vitals = nullptr;
    FPSRigidBodyWalker* walker = nullptr;
    InputControl* input = nullptr;
    Footsteps* steps = nullptr;
    Rigidbody* body = nullptr;
    CapsuleCollider* capsule = nullptr;
    Transform* camera = nullptr;
    CameraKick* kick = nullptr;
    Transform* cameraRig = nullptr;
};

class PlayerSceneTest : public ::testing::Test {
  protected:
    static constexpr float kTick = 0.02f;  // one frame = one physics tick

    void SetUp() override {
        RegisterGameTypes();
        PlayerPrefs::Use(&store);
        WritePref(keys::soundfx, kSettingOn);
        Random::InitState(7);
        GUI_Controller::health = 0;
        GUI_Controller::missionfailed = false;
        GUI_Controller::magzenebullets = GUI_Controller::totalbullets = 9999;
        UseGameData(engine, kGameData);
        LoadAnimationFiles(engine.GetSystem<AnimationSystem>().library(), kGameData / "animations");
        engine.scenes().builders().Register("Range", [](Scene& s) {
            GameObject* floor = s.CreateObject("Floor");
            floor->tag = "Dirt";
            floor->transform()->SetPosition({0, -0.5f, 0});
            floor->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
        });
        ASSERT_TRUE(engine.scenes().LoadNow("Range"));
    }
    void TearDown() override { PlayerPrefs::Use(nullptr); }

    // A copy of the rig with the player's feet at `feet`. `configure` runs before the
    // rig's first frame, while its components still hold their scene values.
    Rig SpawnRig(Vector3 feet, const std::function<void(Rig&)>& configure = {}) {
        GameObject* rigTemplate = engine.GetSystem<TemplateLibrary>().Get("FPSPlayer");
        EXPECT_NE(rigTemplate, nullptr);
        GameObject* copy =
            Object::Instantiate(rigTemplate, Vector3::zero(), Quaternion::identity());
        Rig rig;
        rig.player = copy->transform()->Find("Player")->gameObject();
        rig.vitals = rig.player->GetComponent<FPSPlayer>();
        rig.walker = rig.player->GetComponent<FPSRigidBodyWalker>();
        rig.input = rig.player->GetComponent<InputControl>();
        rig.steps = rig.player->GetComponent<Footsteps>();
        rig.body = rig.player->GetComponent<Rigidbody>();
        rig.capsule = rig.player->GetComponent<CapsuleCollider>();
        rig.cameraRig = copy->transform()->Find("!!!FPS Camera");
        rig.camera = copy->transform()->Find("!!!FPS Camera/Main Camera");
        rig.kick = rig.camera->GetComponent<CameraKick>();
        // The rig's body is 2 units tall: its origin stands 1 unit above the feet.
        rig.player->transform()->SetPosition(feet + Vector3(0, 1, 0));
        if (configure) configure(rig);
        return rig;
    }

    // A rig standing on the floor, `settle` seconds into the level: past the posture delay
    // and with the camera at rest.
    Rig StandingRig(Vector3 feet = {0, 0, 0}, float settle = 1) {
        Rig rig = SpawnRig(feet);
        Seconds(settle);
        return rig;
    }
    // Each case of a table starts over in a fresh range (time since the level load included).
    void ResetRange() { ASSERT_TRUE(engine.scenes().LoadNow("Range")); }

    // A static box (a wall, a ledge, a ceiling) of `size` centred at `center`.
    static GameObject* Box(const std::string& name, Vector3 center, Vector3 size,
                           const std::string& tag = "Untagged") {
        GameObject* box = GameObject::Create(name);
        box->tag = tag;
        box->transform()->SetPosition(center);
        box->AddComponent<BoxCollider>()->SetSize(size);
        return box;
    }

    void Frames(int n) { engine.StepFrames(n); }
    // Presses a button for one frame.
    void Tap(bool& button) {
        button = true;
        Frames(1);
        button = false;
        Frames(1);
    }
    void Seconds(float s) { engine.StepFrames(static_cast<int>(s / kTick + 0.5f)); }
    // Runs frames until `done` holds, at most `limit` seconds; false when it never did.
    bool RunUntil(const std::function<bool()>& done, float limit) {
        for (float t = 0; t < limit; t += kTick) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    // Clip names of the one-shot sounds playing now, in the order they started.
    static std::vector<std::string> OneShots() {
        std::vector<std::string> names;
        for (const auto& root : SceneManager::GetActiveScene().roots())
            if (root->name == "One shot audio")
                if (auto* source = root->GetComponent<AudioSource>(); source && source->clip)
                    names.push_back(source->clip.name);
        return names;
    }
    static void StopOneShots() {
        for (const auto& root : SceneManager::GetActiveScene().roots())
            if (root->name == "One shot audio") Object::Destroy(root.get());
    }

    // Colours of what the interface drew last frame with the named texture.
    std::vector<Color> DrawnWith(const std::string& textureName) {
        std::vector<Color> colors;
        for (const UIDrawCommand& c : engine.GetSystem<UISystem>().drawList().commands())
            if (c.texture && c.texture->name == textureName) colors.push_back(c.color);
        return colors;
    }

    MemoryPrefsStore store;
    EngineContext engine{EngineOptions{.frameTime = kTick}};
};

class PlayerFixture : public UiFixture {
  protected:
    static constexpr float kWidth = 1280;
    static constexpr float kHeight = 720;

    PlayerFixture() {
        RegisterGameTypes();
        PlayerPrefs::Use(&store);
    }
    ~PlayerFixture() override { PlayerPrefs::Use(nullptr); }

    // "!!!FPS Camera" at eye height, facing +Z, with its look controller, and the tagged
    // main camera as its child.
    SmoothMouseLook* MakeLookRig(float sensitivity = 2) {
        GameObject* rig = GameObject::Create("!!!FPS Camera");
        rig->transform()->SetPosition({0, 1.6f, 0});
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetParent(rig->transform(), false);
        cam->AddComponent<Camera>();
        SmoothMouseLook* look = rig->AddComponent<SmoothMouseLook>();
        look->sensitivity = sensitivity;
        return look;
    }
    InputControl* MakePlayer() {
        GameObject* player = GameObject::Create("Player");
        player->tag = "Player";
        return player->AddComponent<InputControl>();
    }

    // A finger put down at `from`, dragged right by `dx` pixels (and up by `dy`) in `steps`
    // frames and lifted.
    void Drag(int finger, Vector2 from, float dx, float dy = 0, int steps = 5) {
        Down(finger, from);
        for (int i = 1; i <= steps; ++i)
            MoveTo(finger, from + Vector2(dx, dy) * (float(i) / float(steps)));
        Up(finger);
    }

    MemoryPrefsStore store;
};

}  // namespace strike::testkit
