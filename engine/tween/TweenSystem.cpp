/*
 * Keeps every tween as a heap-allocated Entry and advances them all in AfterUpdate. Start checks a
 * request and appends an entry; Step then waits out the delay, picks the start value, eases, and
 * writes to the target or calls back. Cancelling only marks an entry dead, and the pass erases
 * dead entries once its loop is over. That lets callbacks start and cancel tweens while the pass
 * is running.
 */
#include "engine/tween/TweenSystem.h"

#include <cassert>
#include <cmath>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace strike {
namespace {

// Frame times summed over a tween's life miss its length by float noise; this much early
// still counts as the end, so a 1 s tween at 60 frames a second ends on frame 60.
constexpr double kEndSlack = 1e-6;

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Infinity, NaN and negative lengths become 0, so Step can compare and divide without checking
// again.
float CheckedSeconds(float seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0) return seconds;
    Log::Warning(std::string("tween ") + what + " must be 0 or more seconds; using 0");
    return 0;
}

}  // namespace

struct TweenSystem::Entry {
    std::uint64_t id = 0;
    Kind kind = Kind::Value;
    Ref<Object> target;
    Ref<GameObject> targetObject;  // the target's object, so CancelAll(gameObject) finds it
    double elapsed = 0;
    float delay = 0;
    float seconds = 0;
    Ease ease = Ease::Linear;
    TweenClock clock = TweenClock::Game;
    // Set for value tweens only; the other kinds write to the target directly.
    std::function<void(float, bool)> onValue;
    std::function<void()> onComplete;
    Vector3 from;
    Vector3 to;
    // True when the request gave no start value, so Step reads it from the target at the first
    // step after the delay.
    bool readFrom = true;
    // Set once the delay has passed, so the start value is read a single time.
    bool begun = false;
    // Finished or cancelled. The entry stays in the list until the end of the next pass.
    bool dead = false;

    // A destroyed target ends its tween at once, though the pass drops it only on its next run.
    bool Running() const { return !dead && target; }
    // The casts are unchecked: the kind must match the target's real type, and the target must
    // still exist. Step runs only after AfterUpdate has checked the latter.
    Vector3 Read() const {
        switch (kind) {
            case Kind::Position:
                return static_cast<Transform*>(target.get())->position();
            case Kind::LocalPosition:
                return static_cast<Transform*>(target.get())->localPosition();
            case Kind::LocalScale:
                return static_cast<Transform*>(target.get())->localScale();
            case Kind::AnchoredPosition:
                return static_cast<RectTransform*>(target.get())->anchoredPosition;
            case Kind::Value:
                break;
        }
        return {};
    }
    void Write(const Vector3& v) const {
        switch (kind) {
            case Kind::Position:
                static_cast<Transform*>(target.get())->SetPosition(v);
                break;
            case Kind::LocalPosition:
                static_cast<Transform*>(target.get())->SetLocalPosition(v);
                break;
            case Kind::LocalScale:
                static_cast<Transform*>(target.get())->SetLocalScale(v);
                break;
            case Kind::AnchoredPosition:
                static_cast<RectTransform*>(target.get())->anchoredPosition = v;
                break;
            case Kind::Value:
                break;
        }
    }
};

TweenSystem::TweenSystem(EngineContext& engine) : engine_(engine) {}
TweenSystem::~TweenSystem() = default;

TweenHandle TweenSystem::Start(Request request) {
    const bool moves = request.kind != Kind::Value;
    assert(request.target && "a tween needs a target, or for a value tween an owner");
    assert((moves || request.onValue) && "a value tween needs a step callback");
    // Repeats the asserted conditions, because asserts are gone in builds with NDEBUG.
    if (!request.target || (!moves && !request.onValue)) return {};
    if (moves && (!Finite(request.to) || (request.from && !Finite(*request.from)))) {
        Log::Error("tween end value is not a finite number; tween not started");
        return {};
    }
    // Two tweens writing the same property would fight each frame. Value tweens are exempt, so one
    // owner can run several count-ups. This comes after the checks, so a refused request leaves
    // the running tween alone.
    if (moves) CancelKind(request.target, request.kind);

    auto e = std::make_unique<Entry>();
    // Ids count up from 1 and are not reused: 0 stays the empty handle, and an old handle cannot
    // match a newer tween.
    e->id = nextId_++;
    e->kind = request.kind;
    e->target.ResetObject(request.target);
    if (auto* c = dynamic_cast<Component*>(request.target))
        e->targetObject = c->gameObject();
    else if (auto* go = dynamic_cast<GameObject*>(request.target))
        e->targetObject = go;
    e->seconds = CheckedSeconds(request.seconds, "length");
    e->delay = CheckedSeconds(request.options.delay, "delay");
    e->ease = request.options.ease;
    e->clock = request.options.clock;
    e->onValue = std::move(request.onValue);
    e->onComplete = std::move(request.options.onComplete);
    e->to = request.to;
    if (request.from) {
        e->from = *request.from;
        e->readFrom = false;
    }
    const TweenHandle handle{e->id};
    entries_.push_back(std::move(e));
    return handle;
}

// Start allows one live move per kind and target, so for those kinds there is at most one end
// value to return.
std::optional<Vector3> TweenSystem::CancelKind(const Object* target, Kind kind) {
    std::optional<Vector3> end;
    for (auto& e : entries_) {
        if (e->dead || e->kind != kind || e->target.get() != target) continue;
        e->dead = true;
        end = e->to;
    }
    return end;
}

// Dead entries and those with a destroyed target can still be in the list until the next pass,
// hence the Running check besides the id.
TweenSystem::Entry* TweenSystem::FindLive(std::uint64_t id) const {
    for (const auto& e : entries_)
        if (e->id == id && e->Running()) return e.get();
    return nullptr;
}

bool TweenSystem::Cancel(TweenHandle handle) {
    Entry* e = FindLive(handle.id);
    if (!e) return false;
    e->dead = true;
    return true;
}

int TweenSystem::CancelAll(const Object* target) {
    // Null would otherwise match entries whose references are empty.
    if (!target) return 0;
    int count = 0;
    for (auto& e : entries_) {
        // Matches the target itself or the object it sits on. Passing a component therefore ends
        // only that component's tweens.
        if (e->dead || (e->target.get() != target && e->targetObject.get() != target)) continue;
        e->dead = true;
        ++count;
    }
    return count;
}

bool TweenSystem::IsRunning(TweenHandle handle) const {
    return FindLive(handle.id) != nullptr;
}

std::size_t TweenSystem::runningCount() const {
    std::size_t n = 0;
    for (const auto& e : entries_)
        if (e->Running()) ++n;
    return n;
}

void TweenSystem::AfterUpdate() {
    const TimeState& time = engine_.time();
    // Tweens started by a callback during this pass take their first step next frame.
    const std::size_t count = entries_.size();
    // Goes by index because a callback may start a tween, and the push_back can reallocate the
    // vector. The Entry reference stays valid since each entry has its own allocation.
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.dead) continue;
        if (!e.target) {
            e.dead = true;  // its object was destroyed: stop without a word
            continue;
        }
        Step(e, e.clock == TweenClock::Real ? time.unscaledDeltaTime : time.deltaTime);
    }
    // Erased only after the loop, so neither the indices nor a callback that is still running lose
    // their entry.
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
}

void TweenSystem::Step(Entry& e, float deltaTime) {
    // Summed in double so that long tweens do not gather float error.
    const double total = static_cast<double>(e.delay) + e.seconds;
    // A paused clock holds the tween; a zero-length one needs no time and ends anyway.
    if (deltaTime <= 0 && e.elapsed < total - kEndSlack) return;
    e.elapsed += deltaTime;
    // Time beyond the delay is not lost: with a delay of 0.5 s, reaching 0.6 s goes on as 0.1 s of
    // movement in this same step.
    if (e.elapsed < e.delay) return;
    if (!e.begun) {
        e.begun = true;
        if (e.kind != Kind::Value && e.readFrom) e.from = e.Read();
    }
    // A zero-length tween is always last once its delay is over, so the division below never sees
    // 0 seconds. Otherwise, with delay 0.5, length 2 and elapsed 1.5, progress is 1.0 / 2 = 0.5.
    const bool last = e.elapsed >= total - kEndSlack;
    const float progress = last ? 1.0f : static_cast<float>((e.elapsed - e.delay) / e.seconds);
    const float eased = last ? 1.0f : ApplyEase(e.ease, progress);
    if (e.kind == Kind::Value)
        e.onValue(eased, last);
    else
        e.Write(last ? e.to : Vector3::LerpUnclamped(e.from, e.to, eased));
    if (!last || e.dead) return;  // a step callback may cancel its own tween
    // Marked before the callback, so inside onComplete the tween no longer counts as running and a
    // follow-up move on the same target does not find it to cancel.
    e.dead = true;
    if (e.onComplete) e.onComplete();
}

}  // namespace strike
