// The player's cost per frame: the rig (walker, vitals, bobs, camera, status displays) walking
// in circles among cover, one physics tick and one frame per step; beside it the same scene
// with a plain capsule body instead of the rig, and the raw Bullet step of the rig's world.
// The ratios at the end say what the player adds to a frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/RatioReporter.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AnimationFiles.h"
#include "engine/data/GameData.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"
#include "game/GameTypes.h"
#include "game/player/InputControl.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"

namespace strike {
namespace {

constexpr float kTick = 0.02f;
constexpr int kCover = 60;
constexpr float kArea = 60;         // units across
constexpr float kTurnRate = 30;     // degrees per second: a circle of about 15 units
constexpr int kWarmUpFrames = 100;  // past the opening fade and the posture delay

const std::filesystem::path kGameData = std::filesystem::path(STRIKE_SOURCE_DIR) / "data";

// Turns the camera rig, which the walker's heading follows.
class Steer : public Behaviour {
    STRIKE_TYPE(Steer, Behaviour)
    void Update() override {
        transform()->Rotate({0, kTurnRate * Time::deltaTime(), 0}, Space::World);
    }
};

// Pushes a plain body around the same circle, as the walker would.
class Pusher : public Behaviour {
    STRIKE_TYPE(Pusher, Behaviour)
    float heading = 0;
    void FixedUpdate() override {
        heading += kTurnRate * Time::deltaTime();
        Rigidbody* body = GetComponent<Rigidbody>();
        const Vector3 want = Quaternion::Euler(0, heading, 0) * Vector3(0, 0, 4);
        Vector3 change = want - body->velocity();
        change.y = 0;
        body->AddForce(change, ForceMode::VelocityChange);
    }
};

// A floor and cover boxes; then either the player rig or a plain capsule body.
struct Range {
    MemoryPrefsStore prefs;
    std::unique_ptr<EngineContext> engine;

    explicit Range(bool rig) {
        RegisterGameTypes();
        PlayerPrefs::Use(&prefs);
        engine = std::make_unique<EngineContext>(EngineOptions{.frameTime = kTick});
        UseGameData(*engine, kGameData);
        LoadAnimationFiles(engine->GetSystem<AnimationSystem>().library(),
                           kGameData / "animations");
        Random::InitState(3);
        GameObject* floor = GameObject::Create("Floor");
        floor->tag = "Dirt";
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({kArea * 2, 1, kArea * 2});
        for (int i = 0; i < kCover; ++i) {
            GameObject* box = GameObject::Create("Cover");
            const Vector3 size(Random::Range(1.0f, 4.0f), Random::Range(1.0f, 3.0f),
                               Random::Range(1.0f, 4.0f));
            Vector3 at(Random::Range(-kArea / 2, kArea / 2), size.y / 2,
                       Random::Range(-kArea / 2, kArea / 2));
            if (at.magnitude() < 22) at = at.normalized() * 22 + Vector3(0, size.y / 2, 0);
            box->transform()->SetPosition(at);
            box->AddComponent<BoxCollider>()->SetSize(size);
        }
        if (rig)
            AddRig();
        else
            AddBareBody();
        engine->StepFrames(kWarmUpFrames);
    }
    ~Range() { PlayerPrefs::Use(nullptr); }

    void AddRig() {
        GameObject* copy =
            Object::Instantiate(engine->GetSystem<TemplateLibrary>().Get("FPSPlayer"), {0, 1, 0},
                                Quaternion::identity());
        copy->transform()->Find("!!!FPS Camera")->gameObject()->AddComponent<Steer>();
        copy->transform()->Find("Player")->gameObject()->GetComponent<InputControl>()->moveY = 1;
    }
    void AddBareBody() {
        GameObject* body = GameObject::Create("Body");
        body->transform()->SetPosition({0, 1, 0});
        body->AddComponent<Rigidbody>()->SetFreezeRotation(true);
        body->AddComponent<CapsuleCollider>();
        body->AddComponent<Pusher>();
    }
};

void BM_PlayerFrame(benchmark::State& state) {
    Range range(true);
    for (auto _ : state) range.engine->StepFrames(1);
}
BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMicrosecond);

void BM_BareBodyFrame(benchmark::State& state) {
    Range range(false);
    for (auto _ : state) range.engine->StepFrames(1);
}
BENCHMARK(BM_BareBodyFrame)->Unit(benchmark::kMicrosecond);

void BM_RawBulletStep(benchmark::State& state) {
    Range range(true);
    btDiscreteDynamicsWorld& world = range.engine->GetSystem<PhysicsWorld>().impl().dynamicsWorld();
    for (auto _ : state) world.stepSimulation(kTick, 0, kTick);
}
BENCHMARK(BM_RawBulletStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace strike

int main(int argc, char** argv) {
    return strike::bench::RunWithRatios(argc, argv,
                                        {{"player frame", "BM_PlayerFrame", "BM_RawBulletStep",
                                          "whole frame with the rig / raw Bullet step", ""},
                                         {"player frame", "BM_PlayerFrame", "BM_BareBodyFrame",
                                          "with the rig / with a plain body", ""}});
}
