/*
 * Runs the game frame by frame and governs the life of behaviours, timed sequences, delayed calls
 * and systems. RunFrame fixes the order in which hooks, systems and waiting sequences get their
 * turn. Activating a behaviour puts its hooks on dispatch lists and queues its Start. Deactivating
 * it only blanks its slots, and ended sequences are only flagged, so walks by index stay valid
 * until the lists are compacted. QueueDestroy collects objects that ProcessDestroys later retires,
 * running their hooks before freeing them.
 */
#include "engine/core/EngineContext.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineTask.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace strike {
namespace {
// One per thread, so engines on different threads do not see each other.
thread_local EngineContext* currentEngine = nullptr;
// Longest step of game time one frame may take, in seconds, before time scale.
constexpr float kMaxFrameDelta = 0.333f;
constexpr int kMaxPhysicsTicksPerFrame = 50;

bool IsBehaviour(const Component* c) {
    return c->type().IsA(TypeRegistry::Of<Behaviour>());
}
}  // namespace

// Made current first, so that code run by the constructors below can already use Current().
EngineContext::EngineContext(EngineOptions options) : options_(options) {
    MakeCurrent();
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    scenes_ = std::make_unique<SceneManager>(*this);
}

EngineContext::~EngineContext() {
    // Hooks run during teardown may call Current(), so this engine takes over until the end and
    // the previous one is then restored.
    EngineContext* previous = currentEngine;
    MakeCurrent();
    shuttingDown_ = true;
    scenes_->Shutdown();
    UnloadScene(*persistent_);
    // Systems go last, as components released their resources above; newest first, so a
    // system outlives those that took it in their constructors.
    while (!ownedSystems_.empty()) {
        // Held in a local while its entries are removed, so the lookups no longer point to the
        // system when it is destroyed at the end of the pass.
        const std::unique_ptr<EngineSystem> last = std::move(ownedSystems_.back());
        ownedSystems_.pop_back();
        std::erase_if(systems_, [&](const auto& entry) { return entry.second == last.get(); });
        std::erase_if(stagedSystems_,
                      [&](const StagedSystem& entry) { return entry.system == last.get(); });
    }
    // Frees the frames of sequences still waiting, such as those started without an owner.
    for (auto& task : routines_)
        if (!task->finished && task->top) task->top.destroy();
    // If this engine was the current one, null is left behind and not a pointer to a dead object.
    currentEngine = previous == this ? nullptr : previous;
}

EngineContext& EngineContext::Current() {
    if (!currentEngine) {
        // A programming error: static engine APIs used with no engine alive.
        Log::Error("no engine context on this thread");
        std::abort();
    }
    return *currentEngine;
}

EngineContext* EngineContext::CurrentOrNull() {
    return currentEngine;
}
void EngineContext::MakeCurrent() {
    currentEngine = this;
}

Scene& EngineContext::activeScene() {
    return scenes_->activeScene();
}
// A scene under construction takes new objects ahead of the active scene.
Scene& EngineContext::creationScene() {
    return buildingScene_ ? *buildingScene_ : scenes_->activeScene();
}

void EngineContext::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) RunFrame(options_.frameTime);
}

void EngineContext::StepSeconds(float realSeconds) {
    // Rounds to the nearest whole frame: 1.1 seconds at 0.25 per frame is 4.4, so 4 frames run.
    const int frames = static_cast<int>(realSeconds / options_.frameTime + 0.5f);
    StepFrames(frames);
}

// ---- systems ---------------------------------------------------------------------------

void EngineContext::AddSystem(std::type_index type, SystemStage stage,
                              std::unique_ptr<EngineSystem> system) {
    const StagedSystem entry{stage, type.name(), system.get()};
    // The type name breaks ties within a stage, so the order does not depend on which system was
    // created first.
    const auto runsBefore = [](const StagedSystem& a, const StagedSystem& b) {
        return a.stage != b.stage ? a.stage < b.stage : std::strcmp(a.typeName, b.typeName) < 0;
    };
    stagedSystems_.insert(
        std::upper_bound(stagedSystems_.begin(), stagedSystems_.end(), entry, runsBefore), entry);
    systems_.emplace(type, system.get());
    ownedSystems_.push_back(std::move(system));
}

// By index: a phase may make a system (its first GetSystem), which takes its place by stage.
// The walk goes on after the system that ran, so the new one joins this phase when its stage
// comes later, and the next time otherwise.
template <class Fn>
void EngineContext::ForEachSystem(Fn&& fn) {
    for (std::size_t i = 0; i < stagedSystems_.size(); ++i) {
        EngineSystem* running = stagedSystems_[i].system;
        fn(*running);
        while (stagedSystems_[i].system != running) ++i;  // systems only join, never leave
    }
}

// ---- the frame -------------------------------------------------------------------------

void EngineContext::RunFrame(float realDeltaTime) {
    // Another engine may have run on this thread since the last frame.
    MakeCurrent();
    // 1. Input first, so every hook this frame sees the same touches; then time moves on.
    ForEachSystem([&](EngineSystem& s) { s.BeginFrame(); });
    AdvanceTime(realDeltaTime);

    // 2. Physics catches up with game time in fixed ticks (none while paused).
    RunFixedTicks();

    // 3. Update, then what waited for this frame: sequences and due delayed calls.
    RunStarts();
    Dispatch(kUpdateList, &Behaviour::Update);
    // Runs after every Update, so a sequence resumes on values that are up to date for this frame.
    ResumeWaitingRoutines(WaitKind::NextFrame);
    ResumeWaitingRoutines(WaitKind::Seconds);
    ResumeWaitingRoutines(WaitKind::SecondsRealtime);
    RunDueInvokes();
    ForEachSystem([&](EngineSystem& s) { s.AfterUpdate(); });

    // 4. Animation poses are sampled before LateUpdate so cameras can follow them.
    ForEachSystem([&](EngineSystem& s) { s.Animate(); });

    // 5. LateUpdate.
    Dispatch(kLateList, &Behaviour::LateUpdate);
    ForEachSystem([&](EngineSystem& s) { s.AfterLateUpdate(); });

    // 6. Deferred destroys, then a scene switch: nothing dies mid-update.
    ProcessDestroys();
    scenes_->PollAsync();
    scenes_->ApplyPendingSwitch();

    // 7. The interface, headless too: touches reach the controls and OnGUI runs on the
    //    settled scene, before drawing, so what a handler changes shows in this frame's image.
    ForEachSystem([&](EngineSystem& s) { s.UpdateInterface(); });

    // 8. Drawing (only when windowed): the 3D image, the interface over it, then the swap.
    ForEachSystem([&](EngineSystem& s) { s.Render(); });
    ForEachSystem([&](EngineSystem& s) { s.Present(); });

    // 9. End of frame.
    ++time_.endOfFrameCount;
    // The count goes up first, so a wait issued earlier in this frame ends now, while one issued
    // during this pass lasts until the next frame.
    ResumeWaitingRoutines(WaitKind::EndOfFrame);
    ForEachSystem([&](EngineSystem& s) { s.EndFrame(); });
    // No walk over the sequences is under way here, so ended ones can be erased.
    CompactRoutines();
    ++time_.frameCount;
}

// Advances the clocks. A real pause of 1 second adds 1 to realtime but only 0.333 to unscaledTime,
// and 0.333 times the time scale to time. Negative input counts as 0.
void EngineContext::AdvanceTime(float realDeltaTime) {
    TimeState& t = time_;
    const float real = std::max(0.0f, realDeltaTime);
    t.unscaledDeltaTime = std::min(real, kMaxFrameDelta);
    t.deltaTime = t.unscaledDeltaTime * t.timeScale;
    // Blends 80% of the old value with 20% of the new; the first frame has no old value and takes
    // its own delta.
    t.smoothDeltaTime =
        t.frameCount == 0 ? t.deltaTime : t.smoothDeltaTime * 0.8f + t.deltaTime * 0.2f;
    t.time += t.deltaTime;
    t.unscaledTime += t.unscaledDeltaTime;
    t.realtime += real;
    t.fixedAccumulator += t.deltaTime;
}

// Spends the accumulated game time in whole steps and keeps the rest for the next frame. With a
// step of 0.02 and 0.05 accumulated, two ticks run and 0.01 stays.
void EngineContext::RunFixedTicks() {
    TimeState& t = time_;
    const double step = t.fixedDeltaTime;
    int ticks = 0;
    // The small tolerance lets a step that rounding left just short still count as full.
    while (t.fixedAccumulator >= step - 1e-7 && ticks < kMaxPhysicsTicksPerFrame) {
        t.fixedAccumulator -= step;
        ++ticks;
        t.inFixedStep = true;
        // Starts run in each tick, so a behaviour enabled in one tick gets its Start before its
        // first FixedUpdate in the next.
        RunStarts();
        Dispatch(kFixedList, &Behaviour::FixedUpdate);
        ForEachSystem([&](EngineSystem& s) { s.PhysicsStep(t.fixedDeltaTime); });
        // Counted before sequences resume, so a wait issued earlier in this tick ends in it.
        ++t.fixedTickCount;
        ResumeWaitingRoutines(WaitKind::FixedUpdate);
        t.inFixedStep = false;
    }
    if (ticks == kMaxPhysicsTicksPerFrame) t.fixedAccumulator = 0;  // don't spiral
}

void EngineContext::RunStarts() {
    if (pendingStarts_.empty()) return;
    std::vector<Ref<Behaviour>> pending;
    // Swapped out first, because a Start may enable other behaviours; those queue for the next
    // call.
    pending.swap(pendingStarts_);
    for (auto& ref : pending) {
        Behaviour* b = ref.get();
        if (!b || b->started_ || !b->live_) continue;  // a disabled one re-queues when enabled
        // Set before the call and even when there is no Start hook, since Dispatch skips
        // behaviours that have not started.
        b->started_ = true;
        if (b->type().Overrides(kHookStart)) b->Start();
    }
}

// Calls one hook on each started behaviour of a list. Slots blanked during the walk are skipped,
// and compaction waits until the walk is over.
void EngineContext::Dispatch(HookList list, void (Behaviour::*hook)()) {
    auto& items = lists_[list].items;
    // Index loop: behaviours enabled during the walk are appended and wait for their Start.
    ++walks_;
    for (std::size_t i = 0; i < items.size(); ++i) {
        Behaviour* b = items[i];
        if (b && b->started_) (b->*hook)();
    }
    --walks_;
    CompactLists();
}

// Closes the gaps left by deactivated behaviours, keeping their order. If slot 1 of 3 is blank,
// the behaviour in slot 2 moves to slot 1 and its listSlot_ is updated to match;
// ComponentDeactivated would otherwise blank the wrong entry.
void EngineContext::CompactLists() {
    for (int l = 0; l < kListCount; ++l) {
        DispatchList& d = lists_[l];
        if (!d.dirty) continue;
        std::size_t out = 0;
        for (Behaviour* b : d.items) {
            if (!b) continue;
            b->listSlot_[l] = static_cast<int>(out);
            d.items[out++] = b;
        }
        d.items.resize(out);
        d.dirty = false;
    }
}

// Same walk as Dispatch, but the caller decides what to do with each behaviour.
void EngineContext::ForEachOnGUI(const std::function<void(Behaviour*)>& fn) {
    auto& items = lists_[kGuiList].items;
    ++walks_;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (Behaviour* b = items[i]; b && b->started_) fn(b);
    --walks_;
    CompactLists();
}

// ---- activation ------------------------------------------------------------------------

void EngineContext::HoldActivation() {
    // Holds nest: components wait until the last hold is released.
    ++activationHolds_;
}

void EngineContext::ReleaseActivation() {
    // A release without a hold is ignored, so the count cannot fall below zero.
    if (activationHolds_ == 0 || --activationHolds_ > 0) return;
    ActivateHeld();
}

void EngineContext::ActivateHeld() {
    std::vector<Ref<Component>> held;
    // Taken out first, as an Awake may start a new hold and add to the list. Each component is
    // checked again below, because an earlier one may have destroyed or deactivated it.
    held.swap(heldActivations_);
    for (auto& ref : held)
        if (Component* c = ref.get(); c && c->gameObject()->activeInHierarchy())
            ActivateComponent(c);
}

// Wakes a component whose object has become active. Awake runs once even if the behaviour is
// disabled; joining the lists and OnEnable follow only if it is enabled.
void EngineContext::ActivateComponent(Component* c) {
    if (c->destroyed_) return;
    if (activationHolds_ > 0) {
        heldActivations_.emplace_back(c);
        return;
    }
    if (!IsBehaviour(c)) {
        c->awakened_ = true;
        return;
    }
    auto* b = static_cast<Behaviour*>(c);
    if (!c->awakened_) {
        // Set before the call, so enabling the behaviour from inside its own Awake does not run
        // Awake again.
        c->awakened_ = true;
        if (b->type().Overrides(kHookAwake)) b->Awake();
    }
    // Checked after Awake, which may have disabled, deactivated or destroyed the behaviour.
    if (b->enabled_ && b->gameObject()->activeInHierarchy() && !b->destroyed_)
        ComponentActivated(b);
}

void EngineContext::ComponentActivated(Behaviour* b) {
    if (b->destroyed_) return;  // re-enabled from another's OnDisable while being destroyed
    // A live behaviour needs nothing more. One that has not been awakened goes through
    // ActivateComponent, which runs Awake and then comes back here.
    if (b->live_ || !b->awakened_) {
        if (!b->awakened_) ActivateComponent(b);
        return;
    }
    // Set before OnEnable, so a behaviour that disables itself there is taken off the lists again.
    b->live_ = true;
    const unsigned hooks = b->type().hooks;
    // Indexed by list number, so the order here must match that of HookList.
    const unsigned listHook[kListCount] = {kHookUpdate, kHookFixedUpdate, kHookLateUpdate,
                                           kHookOnGUI};
    for (int l = 0; l < kListCount; ++l) {
        if (!(hooks & listHook[l])) continue;
        b->listSlot_[l] = static_cast<int>(lists_[l].items.size());
        lists_[l].items.push_back(b);
    }
    // Disabling and enabling again before Start queues it twice; RunStarts skips the second entry
    // because started_ is set by then.
    if (!b->started_) pendingStarts_.emplace_back(b);
    if (hooks & kHookOnEnable) b->OnEnable();
}

void EngineContext::ComponentDeactivated(Behaviour* b) {
    if (!b->live_) return;
    // Cleared first, so a nested call from OnDisable returns at once.
    b->live_ = false;
    for (int l = 0; l < kListCount; ++l) {
        int& slot = b->listSlot_[l];
        if (slot < 0) continue;
        // Blanked and not erased, since a walk may be under way and erasing would shift later
        // slots.
        lists_[l].items[slot] = nullptr;
        lists_[l].dirty = true;
        slot = -1;
    }
    if (b->type().Overrides(kHookOnDisable)) b->OnDisable();
}

// Moves a root object to the scene that lives as long as the engine. If its scene does not hand it
// over as a root, nothing moves.
void EngineContext::MarkPersistent(GameObject* root) {
    if (root->scene() == persistent_.get()) return;
    std::unique_ptr<GameObject> owned = root->scene()->TakeRoot(root);
    if (owned) persistent_->AddRoot(std::move(owned));
}

// ---- destruction -----------------------------------------------------------------------

void EngineContext::QueueDestroy(Object* obj, float delay) {
    // The delay counts game time, so it stands still while the time scale is 0.
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<Object>(obj), time_.time + delay});
        return;
    }
    // Destroying the same object twice in a frame queues it once.
    const auto queued = [obj](const Ref<Object>& r) { return r.get() == obj; };
    if (std::none_of(destroyQueue_.begin(), destroyQueue_.end(), queued))
        destroyQueue_.emplace_back(obj);
}

void EngineContext::ProcessDestroys() {
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        // The target was already destroyed by other means, so its entry is dropped.
        if (!it->target) {
            it = delayedDestroys_.erase(it);
        } else if (it->due <= time_.time) {
            // A delay of 0 goes to destroyQueue_ and leaves delayedDestroys_ alone, so the
            // iterator stays valid.
            QueueDestroy(it->target.get(), 0);
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    // OnDestroy may destroy more; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyQueue_);
        for (auto& ref : batch)
            if (Object* o = ref.get()) DestroyNow(o);
    }
}

void EngineContext::DestroyNow(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj))
        DestroyGameObject(go);
    else if (auto* c = dynamic_cast<Component*>(obj))
        DestroyComponent(c);
}

// Runs the closing hooks of an object and then of its children, without freeing anything, so hooks
// can still reach the rest of the subtree.
void EngineContext::RetireSubtree(GameObject* obj) {
    obj->destroyed_ = true;
    // By index, because a hook may add components and make the list reallocate.
    for (std::size_t i = 0; i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i].get();
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        if (!IsBehaviour(c)) continue;
        auto* b = static_cast<Behaviour*>(c);
        // Sequences and delayed calls end before the hooks run, so none of them acts on a
        // half-closed behaviour.
        StopRoutines(b, {});
        CancelInvokes(b, {});
        ComponentDeactivated(b);
        if (c->awakened_ && b->type().Overrides(kHookOnDestroy)) b->OnDestroy();
    }
    // Cleared only after the object's own hooks, so they still see it as it was.
    obj->activeInHierarchy_ = false;
    for (std::size_t i = 0; i < obj->children_.size(); ++i) RetireSubtree(obj->children_[i].get());
}

void EngineContext::DestroyGameObject(GameObject* obj) {
    if (obj->destroyed_) return;
    RetireSubtree(obj);
    std::unique_ptr<GameObject> owned;
    if (GameObject* parent = obj->parentObject()) {
        auto& siblings = parent->children_;
        for (auto it = siblings.begin(); it != siblings.end(); ++it)
            if (it->get() == obj) {
                // Moved out before the erase, so the list of siblings is already in order when
                // destructors run.
                owned = std::move(*it);
                siblings.erase(it);
                break;
            }
    } else {
        owned = obj->scene()->TakeRoot(obj);
    }
    // `owned` goes out of scope here: the subtree and its components are freed.
}

void EngineContext::DestroyComponent(Component* c) {
    // Already being destroyed, perhaps by the hook that made this call.
    if (c->destroyed_) return;
    GameObject* go = c->gameObject();
    // Every object needs its transform, so it goes only with the object.
    if (c == go->transform()) {
        Log::Error("a Transform cannot be destroyed on its own; destroy " + go->name);
        return;
    }
    c->destroyed_ = true;
    if (IsBehaviour(c)) {
        auto* b = static_cast<Behaviour*>(c);
        StopRoutines(b, {});
        CancelInvokes(b, {});
        ComponentDeactivated(b);
        if (c->awakened_ && b->type().Overrides(kHookOnDestroy)) b->OnDestroy();
    }
    // Searched only after the hooks, which may have changed the list. Erasing the entry frees the
    // component.
    auto& list = go->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            list.erase(it);
            break;
        }
}

// Systems are told first, while the scene's objects still exist. Roots are then destroyed from the
// last to the first.
void EngineContext::UnloadScene(Scene& scene) {
    ForEachSystem([&](EngineSystem& s) { s.SceneUnloading(scene); });
    while (!scene.roots_.empty()) DestroyGameObject(scene.roots_.back().get());
}

// ---- timed sequences -------------------------------------------------------------------

RoutineHandle EngineContext::StartRoutine(Behaviour* owner, Routine routine,
                                          std::string_view name) {
    if (!routine.valid()) return {};
    if (owner && owner->destroyed_) {
        // Started from OnDisable/OnDestroy of a dying behaviour: it would outlive its owner.
        Log::Error("timed sequence not started: " + owner->gameObject()->name +
                   " is being destroyed");
        return {};
    }
    auto task = std::make_unique<RoutineTask>();
    task->id = nextRoutineId_++;
    task->engine = this;
    // The task now owns the frame. top is what gets destroyed, current is what the next wait
    // resumes; at the start they are the same.
    task->top = routine.Release();
    task->current = task->top;
    task->owner = owner;
    task->name = std::string(name);
    task->top.promise().task = task.get();
    // Stays valid even if the sequence starts others and routines_ reallocates, as the task itself
    // does not move.
    RoutineTask* raw = task.get();
    routines_.push_back(std::move(task));

    // While this is set, a stop request is only noted, because destroying a frame that is
    // executing is undefined.
    raw->running = true;
    raw->top.resume();  // synchronously to the first wait
    raw->running = false;
    const RoutineHandle handle{raw->id};
    // A sequence may end, or be told to stop, before its first wait. Its handle is still returned,
    // and stopping it later does nothing.
    if (raw->finished || raw->stopRequested) {
        raw->finished = true;
        raw->top.destroy();
        raw->top = {};
    }
    return handle;
}

// Ends the owner's sequences with this name, or all of them if the name is empty. Ended tasks stay
// in the list until CompactRoutines, so a walk in progress keeps its place.
void EngineContext::StopRoutines(Behaviour* owner, std::string_view name) {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineTask* task = routines_[i].get();
        if (task->finished || task->owner != owner) continue;
        if (!name.empty() && task->name != name) continue;
        if (task->running) {
            task->stopRequested = true;  // ends at its next wait
            continue;
        }
        task->finished = true;
        task->top.destroy();
        task->top = {};
    }
}

void EngineContext::StopRoutine(Behaviour* owner, RoutineHandle handle) {
    for (auto& t : routines_) {
        RoutineTask* task = t.get();
        // The owner must match too, so a behaviour cannot stop another's sequence with its handle.
        if (task->id != handle.id || task->owner != owner || task->finished) continue;
        if (task->running) {
            task->stopRequested = true;
        } else {
            task->finished = true;
            task->top.destroy();
            task->top = {};
        }
    }
}

// Resumes each sequence whose wait of this kind is over. The counter must have passed issuedAt: a
// wait issued at frame 5 is skipped at 5 and can end at 6, which also makes a zero-second wait
// last one frame.
void EngineContext::ResumeWaitingRoutines(WaitKind kind) {
    const TimeState& t = time_;
    const long counter = kind == WaitKind::FixedUpdate  ? t.fixedTickCount
                         : kind == WaitKind::EndOfFrame ? t.endOfFrameCount
                                                        : t.frameCount;
    ++walks_;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineTask* task = routines_[i].get();
        if (task->finished || task->wait != kind || counter <= task->issuedAt) continue;
        // Scaled time here and unscaled below, so only the realtime wait goes on while the game is
        // paused.
        if (kind == WaitKind::Seconds && t.time < task->deadline) continue;
        if (kind == WaitKind::SecondsRealtime && t.unscaledTime < task->deadline) continue;
        // Cleared before resuming, so that it does not wipe out the next wait the sequence sets
        // while it runs.
        task->wait = WaitKind::None;
        task->running = true;
        task->current.resume();
        task->running = false;
        if (task->finished || task->stopRequested) {
            task->finished = true;
            if (task->top) task->top.destroy();
            task->top = {};
        }
    }
    --walks_;
}

void EngineContext::CompactRoutines() {
    std::erase_if(routines_, [](const std::unique_ptr<RoutineTask>& t) { return t->finished; });
}

// Ended tasks not yet compacted are left out.
std::size_t EngineContext::routineCount() const {
    std::size_t n = 0;
    for (const auto& t : routines_)
        if (!t->finished) ++n;
    return n;
}

void EngineContext::TrimMemory() {
    ++memoryTrims_;
    // Called from a hook, a walk is under way: its lists compact when it ends.
    if (walks_ == 0) {
        CompactRoutines();
        CompactLists();
    }
    // Drops entries whose object is gone, so that the lists are as short as possible before their
    // capacity is compared.
    std::erase_if(invokes_, [](const PendingInvoke& p) { return !p.owner; });
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });
    std::erase_if(pendingStarts_, [](const Ref<Behaviour>& r) { return !r; });
    auto shrink = [](auto& v) {
        // Small buffers are left alone. A capacity of 128 holding 50 entries is given back, but
        // one holding 64 is kept, to avoid reallocating again soon.
        if (v.capacity() > 64 && v.capacity() > 2 * v.size()) v.shrink_to_fit();
    };
    shrink(routines_);
    shrink(invokes_);
    shrink(delayedDestroys_);
    shrink(pendingStarts_);
    for (auto& list : lists_) shrink(list.items);
}

// ---- delayed calls ---------------------------------------------------------------------

void EngineContext::AddInvoke(Behaviour* owner, std::string_view method, float delay,
                              float repeat) {
    // A negative delay counts as 0. The call still waits for the next RunDueInvokes.
    invokes_.push_back(
        {Ref<Behaviour>(owner), std::string(method), time_.time + std::max(0.0f, delay), repeat});
}

void EngineContext::CancelInvokes(const Behaviour* owner, std::string_view method) {
    // An empty method name matches all of the owner's calls.
    std::erase_if(invokes_, [&](const PendingInvoke& p) {
        return p.owner.get() == owner && (method.empty() || p.method == method);
    });
}

bool EngineContext::HasInvoke(const Behaviour* owner, std::string_view method) const {
    for (const auto& p : invokes_)
        if (p.owner.get() == owner && (method.empty() || p.method == method)) return true;
    return false;
}

// Runs each delayed call that has come due, once per pass. A disabled owner is still called; a
// destroyed one is not.
void EngineContext::RunDueInvokes() {
    // Calls may add or cancel invokes: take the due ones out first.
    std::vector<PendingInvoke> due;
    for (auto it = invokes_.begin(); it != invokes_.end();) {
        if (!it->owner) {
            it = invokes_.erase(it);
        } else if (it->due <= time_.time) {
            due.push_back(*it);
            if (it->repeat > 0) {
                // Counted from the due time and not from now, so repeats do not drift. A call due
                // at 1.0 that repeats every 0.1 runs once at time 1.25 and is next due at 1.1, so
                // it catches up over the following frames.
                it->due += it->repeat;
                ++it;
            } else {
                it = invokes_.erase(it);
            }
        } else {
            ++it;
        }
    }
    for (auto& p : due) {
        Behaviour* b = p.owner.get();
        // An earlier call in this batch may have destroyed the owner.
        if (!b || b->destroyed_) continue;
        // The empty argument is enough, as InvokeRepeating turned away methods that take one.
        if (const MethodInfo* m = b->type().FindMethod(p.method)) m->call(b, {});
    }
}

}  // namespace strike
