// The cost of firing: the player rig holding the M4 Golden (the fastest automatic gun) and
// sweeping the view across a crowd of standing soldiers in front of a wall, one physics tick
// and one frame per step. The firing frame casts the shot rays, hits soldiers, leaves sparks and
// marks on the wall and plays the shots; beside it the same frame with the trigger up. The
// clip is kept full so the gun never stops to reload. The ratio at the end is what firing
// adds to a frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/GameBench.h"
#include "bench/RatioReporter.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/PrefKeys.h"
#include "game/enemies/AI.h"
#include "game/enemies/CharacterDamage.h"
#include "game/menus/carSelection.h"
#include "game/player/InputControl.h"
#include "game/player/SmoothMouseLook.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

namespace strike {
namespace {

constexpr float kTick = 0.02f;
constexpr int kSoldiers = 40;
constexpr float kSweep = 25;        // degrees either side
constexpr float kSweepRate = 0.8f;  // radians per second of the sweep's phase
constexpr int kWarmUpFrames = 150;  // past the opening fade and the switch lock
constexpr int kSettleFrames = 300;  // longer than sparks and marks live
constexpr int kM4Golden = 18;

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

struct Range : bench::GameBench {
    InputControl* input = nullptr;

    Range() : GameBench(kTick, 5) {
        WritePref(keys::soundfx, kSettingOn);
        carSelection::carIndex = kM4Golden;
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({120, 1, 120});
        GameObject* wall = GameObject::Create("Wall");
        wall->transform()->SetPosition({0, 3, 40});
        wall->AddComponent<BoxCollider>()->SetSize({80, 6, 1});

        TemplateLibrary& templates = engine->GetSystem<TemplateLibrary>();
        for (int i = 0; i < kSoldiers; ++i) {
            const Vector3 at(Random::Range(-12.0f, 12.0f), 1, Random::Range(10.0f, 30.0f));
            GameObject* soldier =
                Object::Instantiate(templates.Get("Soldier"), at, Quaternion::Euler(0, 180, 0));
            // A crowd that stands and takes every shot: no patrols, no deaths.
            soldier->GetComponent<AI>()->SetEnabled(false);
            soldier->GetComponent<CharacterDamage>()->hitPoints = 1e9f;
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
        engine.reset();  // the weapons may still touch the preferences while they go
        carSelection::carIndex = 0;
    }
};

// One range for both benchmarks, so they measure the same world; each lets the other's
// sparks and marks die away before it times.
std::unique_ptr<Range> shared;

Range& RangeWithTrigger(bool held) {
    if (!shared) shared = std::make_unique<Range>();
    shared->input->fireHold = held;
    shared->engine->StepFrames(kSettleFrames);
    return *shared;
}

void BM_FiringFrame(benchmark::State& state) {
    Range& range = RangeWithTrigger(true);
    for (auto _ : state) range.engine->StepFrames(1);
}
BENCHMARK(BM_FiringFrame)->Unit(benchmark::kMicrosecond);

void BM_IdleFrame(benchmark::State& state) {
    Range& range = RangeWithTrigger(false);
    for (auto _ : state) range.engine->StepFrames(1);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace strike

int main(int argc, char** argv) {
    const int result = strike::bench::RunWithRatios(
        argc, argv,
        {{"firing into a crowd", "BM_FiringFrame", "BM_IdleFrame",
          "frame with the trigger held / frame with it up", "should stay below 1.5"}});
    strike::shared.reset();
    return result;
}
