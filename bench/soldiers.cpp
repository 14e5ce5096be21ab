// What enemy soldiers cost per frame. One world holds 15, 100 or 1,000 soldiers of the game's
// template in squads of five, each squad around a target of its own behind two walls: the
// soldiers patrol a route, test sight and hearing, chase, turn and shoot, and animate, so
// every squad mixes the same work whatever the count. Each frame is one physics tick and one
// update; the figure is microseconds per soldier-frame, and the ratios say whether it grows
// linearly. Then the mission frame of "GamePlay2" (the player rig and 15 soldiers) beside the
// raw Bullet step of the same world.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/GameBench.h"
#include "bench/RatioReporter.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"
#include "engine/render/Camera.h"
#include "game/core/BuildList.h"
#include "game/core/GameLayers.h"
#include "game/enemies/AI.h"
#include "game/enemies/AutoWayPoint.h"
#include "game/enemies/CharacterDamage.h"
#include "game/player/CameraKick.h"
#include "game/player/FPSPlayer.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

namespace strike {
namespace {

constexpr float kTick = 0.02f;
constexpr int kSquad = 5;
constexpr float kSquadSpacing = 90;  // units between squad centres: squads never meet
constexpr int kWarmUpFrames = 300;   // six seconds: the squads are in the thick of it

GameObject* Box(Vector3 at, Vector3 size, int layer) {
    GameObject* box = GameObject::Create("Wall");
    box->layer = layer;
    box->transform()->SetPosition(at);
    box->AddComponent<BoxCollider>()->SetSize(size);
    return box;
}

struct Battlefield : bench::GameBench {
    explicit Battlefield(int soldiers) : GameBench(kTick, 11) {
        layers::NameGameLayers();
        const int squads = (soldiers + kSquad - 1) / kSquad;
        int side = 1;
        while (side * side < squads) ++side;
        // One ground box under everything, as a mission's ground is.
        const float across = float(side) * kSquadSpacing + 100;
        Box({0, -0.5f, 0}, {across, 1, across}, 0);
        MakePlayerRig();

        // Cover and routes first, the way a mission scene lays them out before its soldiers.
        std::vector<Vector3> centres;
        std::vector<AutoWayPoint*> routes;
        for (int s = 0; s < squads; ++s) {
            const Vector3 c((s % side - side / 2) * kSquadSpacing, 0,
                            (s / side - side / 2) * kSquadSpacing);
            centres.push_back(c);
            Box(c + Vector3(-6, 1.5f, 10), {6, 3, 0.5f}, layers::kSightBlock);
            Box(c + Vector3(8, 1.5f, -12), {0.5f, 3, 6}, layers::kHeadAndProps);
            routes.push_back(Route(s + 1, c + Vector3(0, 1, 26)));
        }
        GameObject* holder = GameObject::Create("Held");
        holder->SetActive(false);
        GameObject* soldierTemplate = engine->GetSystem<TemplateLibrary>().Get("Soldier");
        for (int i = 0; i < soldiers; ++i) {
            const int s = i / kSquad;
            GameObject* target = GameObject::Create("Target");
            target->transform()->SetPosition(centres[s] + Vector3(0, 1, 0));
            // Around the target, from 12 to 36 units out: some see it at once, some later.
            const float angle = 360.0f * float(i % kSquad) / kSquad;
            const float distance = 12 + 6 * float(i % kSquad);
            const Vector3 at =
                centres[s] + Quaternion::Euler(0, angle, 0) * Vector3(0, 1.1f, distance);
            GameObject* soldier = Object::Instantiate(
                soldierTemplate, at, Quaternion::Euler(0, angle + 180, 0), holder->transform());
            AI* brain = soldier->GetComponent<AI>();
            brain->target = target->transform();
            brain->firstWayPoint = routes[s];
            auto* damage = soldier->GetComponent<CharacterDamage>();
            damage->hitPoints = 1e9f;  // squad mates' stray shots must not thin the squad
            damage->deadReplacement = nullptr;
            soldier->transform()->SetParent(nullptr);  // enabled here, like a spawned one
        }
        engine->StepFrames(kWarmUpFrames);
    }

    static AutoWayPoint* Route(int group, Vector3 at) {
        GameObject* route = GameObject::Create("Route");
        AutoWayPoint* first = nullptr;
        for (int n = 0; n < 4; ++n) {
            GameObject* node = GameObject::Create("Node");
            node->SetActive(false);
            node->transform()->SetParent(route->transform());
            node->transform()->SetPosition(at + Vector3(-9 + 6 * float(n), 0, n % 2 ? 1.5f : 0));
            AutoWayPoint* w = node->AddComponent<AutoWayPoint>();
            w->waypointGroup = group;
            w->waypointNumber = n + 1;
            node->SetActive(true);
            if (!first) first = w;
        }
        return first;
    }

    // The soldiers reach the player's weapon through the camera, for the hearing test; the
    // player himself stays out of every squad's way.
    static void MakePlayerRig() {
        GameObject* player = GameObject::Create("Player");
        player->layer = layers::kPlayer;
        player->transform()->SetPosition({0, 1, -5000});
        player->AddComponent<CapsuleCollider>();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        CameraKick* kick = cam->AddComponent<CameraKick>();
        kick->SetEnabled(false);
        kick->playerObj = player;
        GameObject* weapons = GameObject::Create("Weapons");
        auto* inventory = weapons->AddComponent<PlayerWeapons>();
        inventory->SetEnabled(false);
        GameObject* gun = GameObject::Create("Gun");
        gun->SetActive(false);
        gun->transform()->SetParent(weapons->transform());
        inventory->CurrentWeaponBehaviorComponent = gun->AddComponent<WeaponBehavior>();
        kick->weaponObj = weapons;
    }
};

void BM_Soldiers(benchmark::State& state) {
    const int soldiers = static_cast<int>(state.range(0));
    Battlefield field(soldiers);
    for (auto _ : state) field.engine->StepFrames(1);
    state.counters["per_soldier_frame"] = benchmark::Counter(
        soldiers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Soldiers)->Arg(15)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The game's own special campaign: the player rig and all 15 soldiers at once.
struct Mission : bench::GameBench {
    Mission() : GameBench(kTick, 5) {
        engine->scenes().SetBuildList(GameBuildList());
        engine->scenes().LoadNow("GamePlay2");
        engine->StepFrames(1);
        // All fifteen stay in the fight, and so does the player they shoot at.
        for (GameObject* soldier : GameObject::FindGameObjectsWithTag("Flesh"))
            soldier->GetComponent<CharacterDamage>()->hitPoints = 1e9f;
        GameObject::FindWithTag("Player")->GetComponent<FPSPlayer>()->hitPoints = 1e9f;
        engine->StepFrames(kWarmUpFrames);
    }
};

void BM_MissionFrame(benchmark::State& state) {
    Mission mission;
    for (auto _ : state) mission.engine->StepFrames(1);
    state.counters["soldiers"] = double(GameObject::FindGameObjectsWithTag("Flesh").size());
}
BENCHMARK(BM_MissionFrame)->Unit(benchmark::kMicrosecond);

void BM_MissionRawBulletStep(benchmark::State& state) {
    Mission mission;
    btDiscreteDynamicsWorld& world =
        mission.engine->GetSystem<PhysicsWorld>().impl().dynamicsWorld();
    for (auto _ : state) world.stepSimulation(kTick, 0, kTick);
}
BENCHMARK(BM_MissionRawBulletStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace strike

int main(int argc, char** argv) {
    return strike::bench::RunWithRatios(
        argc, argv,
        {{"soldiers 15 -> 100", "BM_Soldiers/100", "BM_Soldiers/15", "frame time ratio",
          "linear: 6.7"},
         {"soldiers 100 -> 1000", "BM_Soldiers/1000", "BM_Soldiers/100", "frame time ratio",
          "linear: 10"},
         {"mission frame", "BM_MissionFrame", "BM_MissionRawBulletStep",
          "whole frame with 15 soldiers / raw Bullet step", "at most 1.5"}});
}
