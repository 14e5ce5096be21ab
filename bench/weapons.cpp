// The cost of firing: the player rig holding the M4 Golden (the fastest automatic gun) and
// sweeping the view across a crowd of soldiers in front of a wall, one physics tick and one
// frame per step. The firing frame casts the shot rays, hits soldiers, leaves sparks and
// marks on the wall and plays the shots; beside it the same frame with the trigger up. The
// clip is kept full so the gun never stops to reload. The ratio at the end is what firing
// adds to a frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/RatioReporter.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/AnimationFiles.h"
#include "engine/data/GameData.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "game/GameTypes.h"
#include "game/core/PrefKeys.h"
#include "game/menus/carSelection.h"
#include "game/player/InputControl.h"
#include "game/player/SmoothMouseLook.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"

namespace strike {
namespace {

constexpr float kTick = 0.02f;
constexpr int kSoldiers = 40;
constexpr float kSweep = 25;        // degrees either side
constexpr float kSweepRate = 0.8f;  // radians per second of the sweep's phase
constexpr int kWarmUpFrames = 150;  // past the opening fade and the switch lock
constexpr int kM4Golden = 18;

const std::filesystem::path kGameData = std::filesystem::path(STRIKE_SOURCE_DIR) / "data";

// Swings the view left and right across the crowd, through the look controller.
class Sweep : public Behaviour {
    STRIKE_TYPE(Sweep, Behaviour)
    float phase = 0;
    void Update() override {
        phase += kSweepRate * Time::deltaTime();
        GetComponent<SmoothMouseLook>()->rotationX = kSweep * std::sin(phase);
    }
};

// Keeps the weapon in hand loaded, so every frame of the benchmark can fire.
class KeepLoaded : public Behaviour {
    STRIKE_TYPE(KeepLoaded, Behaviour)
    Ref<PlayerWeapons> inventory;
    void Update() override {
        if (WeaponBehavior* w =
                inventory ? inventory->CurrentWeaponBehaviorComponent.get() : nullptr)
            w->bulletsLeft = w->bulletsPerClip;
    }
};

struct Range {
    MemoryPrefsStore prefs;
    std::unique_ptr<EngineContext> engine;
    InputControl* input = nullptr;

    Range() {
        RegisterGameTypes();
        PlayerPrefs::Use(&prefs);
        WritePref(keys::soundfx, kSettingOn);
        carSelection::carIndex = kM4Golden;
        engine = std::make_unique<EngineContext>(EngineOptions{.frameTime = kTick});
        UseGameData(*engine, kGameData);
        LoadAnimationFiles(engine->GetSystem<AnimationSystem>().library(),
                           kGameData / "animations");
        Random::InitState(5);
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({120, 1, 120});
        GameObject* wall = GameObject::Create("Wall");
        wall->transform()->SetPosition({0, 3, 40});
        wall->AddComponent<BoxCollider>()->SetSize({80, 6, 1});

        TemplateLibrary& templates = engine->GetSystem<TemplateLibrary>();
        for (int i = 0; i < kSoldiers; ++i) {
            const Vector3 at(Random::Range(-12.0f, 12.0f), 1, Random::Range(10.0f, 30.0f));
            Object::Instantiate(templates.Get("Soldier"), at, Quaternion::Euler(0, 180, 0));
        }
        GameObject* rig =
            Object::Instantiate(templates.Get("FPSPlayer"), {0, 1, 0}, Quaternion::identity());
        rig->transform()->Find("!!!FPS Camera")->gameObject()->AddComponent<Sweep>();
        input = rig->transform()->Find("Player")->gameObject()->GetComponent<InputControl>();
        auto* loaded = GameObject::Create("Loader")->AddComponent<KeepLoaded>();
        loaded->inventory = rig->transform()
                                ->Find("Weapon Sway/Weapons")
                                ->gameObject()
                                ->GetComponent<PlayerWeapons>();
        engine->StepFrames(kWarmUpFrames);
    }
    ~Range() {
        engine.reset();
        PlayerPrefs::Use(nullptr);
        carSelection::carIndex = 0;
    }
};

void BM_FiringFrame(benchmark::State& state) {
    Range range;
    range.input->fireHold = true;
    for (auto _ : state) range.engine->StepFrames(1);
}
BENCHMARK(BM_FiringFrame)->Unit(benchmark::kMicrosecond);

void BM_IdleFrame(benchmark::State& state) {
    Range range;
    for (auto _ : state) range.engine->StepFrames(1);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace strike

int main(int argc, char** argv) {
    return strike::bench::RunWithRatios(
        argc, argv,
        {{"firing into a crowd", "BM_FiringFrame", "BM_IdleFrame",
          "frame with the trigger held / frame with it up", "should stay below 1.5"}});
}
