// Per-frame cost of animation sampling and tweens: soldiers' clip animation with layers and
// cross-fades, Animator speed blends, and many running tweens.
#include <benchmark/benchmark.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace strike {
namespace {

// Times one engine frame under three loads: rigs playing and cross-fading clips, rigs blending by
// a speed parameter, and boxes with running tweens. Each benchmark fills its own EngineContext
// before the timed loop, and inside the loop a frame counter decides when to change the load
// before StepFrames(1) advances it. The clips and the rigs meet only through names: the paths in
// kLimbs have to match the hierarchy MakeRig builds. The counters divide the measured time by the
// number of rigs or tweens, so results stay comparable if the Arg values change.
constexpr const char* kLimbs[] = {"Body", "Body/ArmL", "Body/ArmR"};

// A looping clip swinging the three Euler angles and the height of every limb.
AnimationClip SwingClip(std::string name, float amplitude) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.length = 1;
    clip.wrapMode = WrapMode::Loop;
    // Three limbs times four properties give 12 curves a clip. Each starts at 0, peaks at the
    // amplitude at 0.5 and is back at 0 at 1, the clip's length, so the loop closes without a
    // jump.
    for (const char* limb : kLimbs)
        for (const char* p :
             {"localEulerAngles.x", "localEulerAngles.y", "localEulerAngles.z", "localPosition.y"})
            clip.curves.push_back(ClipCurve::Pose(
                limb, p, AnimationCurve::Smooth({{0, 0}, {0.5f, amplitude}, {1, 0}})));
    return clip;
}

// The benchmarks find these clips by name, so renaming one here means changing the lookups and the
// blend list too. The amplitudes differ so that a blend mixes unequal poses.
void AddClips(AnimationLibrary& library) {
    library.AddClip(SwingClip("idle", 2));
    library.AddClip(SwingClip("walk", 10));
    library.AddClip(SwingClip("shoot", 20));
}

// A soldier-like rig: a body with two arms.
GameObject* MakeRig() {
    // The animating component goes on this root, and clip paths are relative to it: "Body/ArmL" is
    // the arm under the body. The root itself has no curve.
    GameObject* root = GameObject::Create("soldier");
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(root->transform());
    for (const char* arm : {"ArmL", "ArmR"})
        GameObject::Create(arm)->transform()->SetParent(body->transform());
    return root;
}

void BM_AnimationLayersAndCrossFades(benchmark::State& state) {
    EngineContext engine;
    AnimationLibrary& library = engine.GetSystem<AnimationSystem>().library();
    AddClips(library);
    const int n = static_cast<int>(state.range(0));
    std::vector<Animation*> anims;
    for (int i = 0; i < n; ++i) {
        auto* a = MakeRig()->AddComponent<Animation>();
        for (const char* k : {"idle", "walk", "shoot"}) a->AddClip(library.FindClip(k));
        // A layer of its own lets "shoot" run over "idle" or "walk" instead of taking their place.
        a->State("shoot")->layer = 1;
        a->Play("idle");
        anims.push_back(a);
    }
    int frame = 0;
    for (auto _ : state) {
        // Every soldier changes what it does every half second, some shoot on top.
        if (frame % 30 == 0)
            for (int i = 0; i < n; ++i) {
                // The parity of frame / 30 + i makes neighbours do opposite things and swaps them
                // every 30 frames: rig 1 gets 0 + 1, "walk", at frame 0 and 1 + 1, "idle", at
                // frame 30. The third of the rigs that also shoots, 67 of 200, gets a second fade
                // on the same frame.
                anims[i]->CrossFade((frame / 30 + i) % 2 ? "walk" : "idle", 0.3f);
                if (i % 3 == 0) anims[i]->CrossFade("shoot", 0.1f);
            }
        engine.StepFrames(1);
        ++frame;
    }
    // The rate is n times the iterations over the time, and kInvert turns it into time per rig per
    // frame: a 1000 us frame with 200 rigs reads as 5 us.
    state.counters["per_rig"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimationLayersAndCrossFades)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_AnimatorSpeedBlend(benchmark::State& state) {
    EngineContext engine;
    AnimationLibrary& library = engine.GetSystem<AnimationSystem>().library();
    AddClips(library);
    AnimatorController c;
    c.name = "Mover";
    c.AddParameter("Speed", AnimatorParameterType::Float);
    // This reference points into the controller, so the state has to be complete before the
    // controller is moved into the library below.
    AnimatorState& move = c.AddState("Move");
    move.blendParameter = "Speed";
    // The numbers are the Speed values at which each clip stands alone; a Speed of 2 lies halfway
    // between "walk" and "shoot".
    move.blend = {{"idle", 0}, {"walk", 1}, {"shoot", 3}};
    library.AddController(std::move(c));
    const int n = static_cast<int>(state.range(0));
    std::vector<Animator*> animators;
    for (int i = 0; i < n; ++i) {
        auto* a = MakeRig()->AddComponent<Animator>();
        a->controller = "Mover";
        animators.push_back(a);
    }
    int frame = 0;
    for (auto _ : state) {
        // Speed climbs from 0 to 2.99 in steps of 0.01 and starts over, so it crosses both blend
        // intervals. The offset i spreads the animators along that range: at frame 250, animator
        // 100 gets 350 % 300 = 50, a Speed of 0.5.
        for (int i = 0; i < n; ++i) animators[i]->SetFloat("Speed", float((frame + i) % 300) / 100);
        engine.StepFrames(1);
        ++frame;
    }
    state.counters["per_animator"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimatorSpeedBlend)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_RunningTweens(benchmark::State& state) {
    EngineContext engine;
    const int n = static_cast<int>(state.range(0));
    std::vector<Transform*> boxes;
    for (int i = 0; i < n; ++i) boxes.push_back(GameObject::Create("box")->transform());
    int sink = 0;
    int frame = 0;
    for (auto _ : state) {
        // Restart everything once a second so the tween count stays at 2n.
        if (frame % 60 == 0)
            for (int i = 0; i < n; ++i) {
                Tween::Move(boxes[i], {float(i), 1, 0}, 1.0f);
                Tween::Value(*boxes[i], 0, 1000, 1.0f, [&sink](int v) { sink += v; });
            }
        engine.StepFrames(1);
        ++frame;
    }
    benchmark::DoNotOptimize(sink);
    // Each box carries two tweens, a move and a value, hence 2.0 * n: 1000 boxes make 2000 tweens,
    // and a 2000 us frame reads as 1 us.
    state.counters["per_tween"] = benchmark::Counter(
        2.0 * n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RunningTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace strike

BENCHMARK_MAIN();
