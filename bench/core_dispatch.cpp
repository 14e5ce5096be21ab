// Frame dispatch cost of the engine core: empty Updates, waiting sequences, SendMessage.
#include <benchmark/benchmark.h>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"

namespace strike {
namespace {

// Measures what the engine core spends on its own bookkeeping by giving it behaviours that do next
// to nothing. Two small behaviours supply the load: one has an Update that only keeps the compiler
// from dropping work, the other holds a long-waiting coroutine and a method reachable by message.
// Each benchmark creates its objects untimed, then times a single engine call: a frame step, a
// message or a memory trim.
class EmptyUpdate : public Behaviour {
    STRIKE_TYPE(EmptyUpdate, Behaviour)
    void Update() override { benchmark::ClobberMemory(); }
};

class Waiter : public Behaviour {
    // SendMessage passes the method as a string, so the name registered here has to stay the same
    // as the one BM_SendMessage sends.
    STRIKE_TYPE(Waiter, Behaviour)
    static void Reflect(TypeBuilder<Waiter>& b) { b.Method("Hit", &Waiter::Hit); }
    float damage = 0;
    void Hit(float d) { damage += d; }
    Routine WaitLong() {
        // The wait is long so that frames measure a sequence that is pending, not one that
        // resumes: at 60 frames a second it wakes once in 60,000 frames. The endless loop keeps
        // the sequence count constant even then.
        for (;;) co_await WaitForSeconds(1000.0f);
    }
};

void BM_UpdateDispatch(benchmark::State& state) {
    EngineContext engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) GameObject::Create("b")->AddComponent<EmptyUpdate>();
    // One untimed frame keeps the one-time work of new behaviours out of the measurement.
    engine.StepFrames(1);
    for (auto _ : state) engine.StepFrames(1);
    // Seconds per behaviour per frame (shown with an SI prefix: "n" is nanoseconds).
    state.counters["per_behaviour"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_WaitingSequences(benchmark::State& state) {
    EngineContext engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* w = GameObject::Create("w")->AddComponent<Waiter>();
        w->StartCoroutine(w->WaitLong());
    }
    for (auto _ : state) engine.StepFrames(1);
    state.counters["per_sequence"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WaitingSequences)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SendMessage(benchmark::State& state) {
    EngineContext engine;
    GameObject* target = GameObject::Create("target");
    // These four have no "Hit" and sit before the Waiter, so the message is timed on an object
    // with five components of which one responds.
    for (int i = 0; i < 4; ++i) target->AddComponent<EmptyUpdate>();
    target->AddComponent<Waiter>();
    for (auto _ : state) target->SendMessage("Hit", 1.0f);
}
BENCHMARK(BM_SendMessage)->Unit(benchmark::kNanosecond);

// The mission controller asks for a trim every 30 frames; it must stay far below a frame.
void BM_TrimMemory(benchmark::State& state) {
    EngineContext engine;
    for (int i = 0; i < 10000; ++i) GameObject::Create("b")->AddComponent<EmptyUpdate>();
    for (int i = 0; i < 1000; ++i) {
        auto* w = GameObject::Create("w")->AddComponent<Waiter>();
        w->StartCoroutine(w->WaitLong());
    }
    // Steps once so that the trim meets 11,000 objects and 1,000 sequences that have already been
    // through a frame.
    engine.StepFrames(1);
    for (auto _ : state) engine.TrimMemory();
}
BENCHMARK(BM_TrimMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace strike

BENCHMARK_MAIN();
