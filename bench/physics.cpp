// Physics query and controller cost. Rays and capsule casts go through the Physics API and,
// side by side, through plain Bullet calls on the same world of 500 static boxes; the ratio
// of the two is printed at the end (it should stay below 1.3). Then 100 character
// controllers walk among the boxes for 1,000 physics ticks.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

// Plain Bullet calls on the same world, with Bullet's stock callbacks and no filtering,
// hit resolution or sorting: the baseline our queries are measured against.
namespace strike::bullet_baseline {

// `distance` is the hit fraction times the segment length, so 0.3 along a 50 m ray gives 15.
// Bullet starts the fraction at 1, so a miss leaves the full length there and only the return
// value tells the two apart.
bool RayTest(PhysicsWorld& world, const Vector3& from, const Vector3& to, float& distance) {
    const btVector3 a = ToBt(from), b = ToBt(to);
    btCollisionWorld::ClosestRayResultCallback cb(a, b);
    world.impl().dynamicsWorld().rayTest(a, b, cb);
    distance = cb.m_closestHitFraction * (b - a).length();
    return cb.hasHit();
}

// Sweeps an upright capsule centred on the path. Bullet's capsule height counts only the part
// between the cap centres, so radius 0.4 and length 1.0 make a body 1.8 tall. Identity rotations
// at both ends keep it from turning on the way, and a miss leaves `fraction` at 1.
bool CapsuleSweep(PhysicsWorld& world, float radius, float length, const Vector3& from,
                  const Vector3& to, float& fraction) {
    const btCapsuleShape capsule(radius, length);
    const btTransform a(btQuaternion::getIdentity(), ToBt(from));
    const btTransform b(btQuaternion::getIdentity(), ToBt(to));
    btCollisionWorld::ClosestConvexResultCallback cb(a.getOrigin(), b.getOrigin());
    world.impl().dynamicsWorld().convexSweepTest(&capsule, a, b, cb);
    fraction = cb.m_closestHitFraction;
    return cb.hasHit();
}

}  // namespace strike::bullet_baseline

namespace strike {
namespace {

constexpr int kBoxes = 500;
constexpr int kRays = 1000;
constexpr int kCapsuleCasts = 200;
constexpr float kArea = 100;  // metres across
constexpr float kCapsuleRadius = 0.4f;
constexpr float kCapsuleLength = 1.0f;  // between the cap centres
constexpr float kCastDistance = 20;

struct Probe {
    Vector3 origin;
    Vector3 direction;  // unit
    float distance;
};

// One engine with a floor and the boxes, and the probes every variant runs.
struct BoxWorld {
    std::unique_ptr<EngineContext> engine;
    std::vector<Probe> rays;
    std::vector<Probe> casts;

    // Seeding before the first draw gives each BoxWorld the same boxes and probes, so runs can be
    // compared. Adding, removing or reordering a draw changes all that follow it.
    BoxWorld() : engine(std::make_unique<EngineContext>(EngineOptions{.frameTime = 0.02f})) {
        Random::InitState(7);
        GameObject* floor = GameObject::Create("floor");
        // Half the floor's thickness down, which puts its top face at y = 0.
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({kArea + 20, 1, kArea + 20});
        for (int i = 0; i < kBoxes; ++i) {
            GameObject* box = GameObject::Create("box");
            const Vector3 size(Random::Range(0.5f, 3.0f), Random::Range(0.5f, 4.0f),
                               Random::Range(0.5f, 3.0f));
            // Half its own height up, so the box stands on the floor: one 3 high is centred at
            // 1.5. Nothing keeps boxes from overlapping.
            box->transform()->SetPosition({Random::Range(-kArea / 2, kArea / 2), size.y / 2,
                                           Random::Range(-kArea / 2, kArea / 2)});
            box->transform()->SetEulerAngles({0, Random::Range(0.0f, 360.0f), 0});
            box->AddComponent<BoxCollider>()->SetSize(size);
        }
        auto probe = [](float distance) {
            // An origin at least 1 high keeps an upright capsule off the floor at its start: 1.0 -
            // 0.5 - 0.4 leaves 0.1. It may still lie inside a box.
            const Vector3 origin(Random::Range(-kArea / 2, kArea / 2), Random::Range(1.0f, 3.0f),
                                 Random::Range(-kArea / 2, kArea / 2));
            Vector3 d = Random::onUnitSphere();
            // Flattening shortens the vector, hence the normalising below: (0.6, 0.8, 0) becomes
            // (0.6, 0.16, 0), then about (0.97, 0.26, 0). Without it the raw calls, which multiply
            // direction by distance, would cover a shorter path.
            d.y *= 0.2f;  // mostly level, as shots and sight lines are
            return Probe{origin, d.normalized(), distance};
        };
        for (int i = 0; i < kRays; ++i) rays.push_back(probe(50));
        for (int i = 0; i < kCapsuleCasts; ++i) casts.push_back(probe(kCastDistance));
        // The first frame runs here, outside the timed loops.
        engine->StepFrames(1);
    }
    PhysicsWorld& world() { return engine->GetSystem<PhysicsWorld>(); }
};

// Built on the first call and kept until the program ends, so the query benchmarks share one set
// of boxes and probes. Call it before a benchmark's loop: it also makes this engine current, which
// the static Physics calls depend on, as they are handed no world.
BoxWorld& Shared() {
    static BoxWorld world;
    world.engine->MakeCurrent();
    return world;
}

void BM_RaysOurs(benchmark::State& state) {
    BoxWorld& w = Shared();
    int hits = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports the hits of one pass whatever the iteration
        // count, and can be compared with the raw variant's.
        hits = 0;
        RaycastHit hit;
        for (const Probe& p : w.rays)
            hits += Physics::Raycast(p.origin, p.direction, hit, p.distance);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_RaysOurs)->Unit(benchmark::kMicrosecond);

void BM_RaysRaw(benchmark::State& state) {
    BoxWorld& w = Shared();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        float distance = 0;
        for (const Probe& p : w.rays)
            hits += bullet_baseline::RayTest(w.world(), p.origin,
                                             p.origin + p.direction * p.distance, distance);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_RaysRaw)->Unit(benchmark::kMicrosecond);

void BM_CapsuleCastsOurs(benchmark::State& state) {
    BoxWorld& w = Shared();
    // The Physics call takes the two cap centres while the Bullet shape is placed by its middle.
    // Offsetting by half the length both ways makes them the same capsule: an origin at y = 2
    // gives centres at 1.5 and 2.5.
    const Vector3 half(0, kCapsuleLength / 2, 0);
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        RaycastHit hit;
        for (const Probe& p : w.casts)
            hits += Physics::CapsuleCast(p.origin - half, p.origin + half, kCapsuleRadius,
                                         p.direction, hit, p.distance);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_CapsuleCastsOurs)->Unit(benchmark::kMicrosecond);

void BM_CapsuleCastsRaw(benchmark::State& state) {
    BoxWorld& w = Shared();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        float fraction = 0;
        for (const Probe& p : w.casts)
            hits +=
                bullet_baseline::CapsuleSweep(w.world(), kCapsuleRadius, kCapsuleLength, p.origin,
                                              p.origin + p.direction * p.distance, fraction);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_CapsuleCastsRaw)->Unit(benchmark::kMicrosecond);

// Walks its controller in a direction that changes every second.
class Wanderer : public Behaviour {
    STRIKE_TYPE(Wanderer, Behaviour)
    Vector3 speed;
    int ticks = 0;
    void FixedUpdate() override {
        // Tick 0 passes the test too, so a direction is set before the first move; 1,000 ticks
        // then use 20 directions.
        if (ticks++ % 50 == 0) {
            const float yaw = Random::Range(0.0f, 360.0f);
            speed = Quaternion::Euler(0, yaw, 0) * Vector3(0, 0, 3);
        }
        GetComponent<CharacterController>()->SimpleMove(speed);
    }
};

// Each iteration gets a fresh world, so controllers start from the same places, and only the
// stepping is timed. A step is 0.02 s, so 1,000 of them simulate 20 seconds.
void BM_Controllers100For1000Ticks(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<BoxWorld>();
        for (int i = 0; i < 100; ++i) {
            GameObject* go = GameObject::Create("soldier");
            go->transform()->SetPosition(
                {Random::Range(-kArea / 2, kArea / 2), 1.1f, Random::Range(-kArea / 2, kArea / 2)});
            go->AddComponent<CharacterController>();
            go->AddComponent<Wanderer>();
        }
        state.ResumeTiming();
        world->engine->StepFrames(1000);
        state.PauseTiming();
        // Torn down while the clock is stopped, and before the shared engine is made current
        // again.
        world.reset();
        Shared();  // the shared world is current again
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Controllers100For1000Ticks)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace strike

// The benchmark names here are plain strings that repeat the registered function names, so rename
// both together.
int main(int argc, char** argv) {
    return strike::bench::RunWithRatios(
        argc, argv,
        {{"1000 rays", "BM_RaysOurs", "BM_RaysRaw", "ours / raw Bullet", "should stay below 1.3"},
         {"200 capsule casts", "BM_CapsuleCastsOurs", "BM_CapsuleCastsRaw", "ours / raw Bullet",
          "should stay below 1.3"}});
}
