#pragma once
// One running engine: its scenes, time, frame loop, sequences and delayed calls, and the
// subsystems it drives. Several can exist in one process; the one a thread works with is
// "current" (static APIs such as Time and GameObject::Find use it).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace strike {

class Behaviour;
class Component;
class GameObject;
class Scene;
class SceneManager;
class TypeInfo;
struct RoutineTask;

struct EngineOptions {
    bool headless = true;
    float frameTime = 1.0f / 60.0f;  // real seconds per frame for StepFrames
    int screenWidth = 1280;
    int screenHeight = 720;
};

struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    double levelLoadTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    int frameCount = 0;
    long fixedTickCount = 0;   // physics ticks run, counted as each tick begins
    long endOfFrameCount = 0;  // end-of-frame phases run, counted as each phase begins
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

class EngineContext {
  public:
    explicit EngineContext(EngineOptions options = {});
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // The engine of this thread: the last made current, or the last created.
    static EngineContext& Current();
    static EngineContext* CurrentOrNull();
    void MakeCurrent();

    const EngineOptions& options() const { return options_; }
    TimeState& time() { return time_; }
    SceneManager& scenes() { return *scenes_; }
    Scene& activeScene();
    Scene& persistentScene() { return *persistent_; }
    // The scene new objects go to: the one being built during a load, else the active one.
    Scene& creationScene();

    // Runs frames of options().frameTime real seconds each.
    void StepFrames(int frames);
    void StepSeconds(float realSeconds);
    // One frame; the whole frame order lives here.
    void RunFrame(float realDeltaTime);

    // Subsystems, made on first request and kept for the engine's life. Every phase runs them
    // by their declared stage (S::kStage), never by the order they were made in.
    template <class S>
    S& GetSystem() {
        if (S* found = FindSystem<S>()) return *found;
        auto owned = std::make_unique<S>(*this);  // may make the systems it holds on to first
        S& made = *owned;
        AddSystem(typeid(S), S::kStage, std::move(owned));
        return made;
    }
    template <class S>
    S* FindSystem() {
        auto it = systems_.find(std::type_index(typeid(S)));
        return it == systems_.end() ? nullptr : static_cast<S*>(it->second);
    }

    // Objects created while held are built without hooks; releasing the last hold runs
    // Awake and OnEnable for them, in creation order.
    void HoldActivation();
    void ReleaseActivation();

    // ---- used by the object model ----
    void QueueDestroy(Object* obj, float delay);
    // The component's object is active in the hierarchy: Awake once, then OnEnable when
    // enabled (or queue both while activation is held).
    void ActivateComponent(Component* c);
    // OnEnable / OnDisable edges of a live behaviour.
    void ComponentActivated(Behaviour* b);
    void ComponentDeactivated(Behaviour* b);
    void MarkPersistent(GameObject* root);
    // Behaviours of the OnGUI list, for the interface system.
    void ForEachOnGUI(const std::function<void(Behaviour*)>& fn);

    // Timed sequences and delayed calls.
    RoutineHandle StartRoutine(Behaviour* owner, Routine routine, std::string_view name);
    void StopRoutines(Behaviour* owner, std::string_view name);  // empty name: all
    void StopRoutine(Behaviour* owner, RoutineHandle handle);
    void ResumeWaitingRoutines(WaitKind kind);
    void AddInvoke(Behaviour* owner, std::string_view method, float delay, float repeat);
    void CancelInvokes(const Behaviour* owner, std::string_view method);  // empty: all
    bool HasInvoke(const Behaviour* owner, std::string_view method) const;

    std::size_t routineCount() const;

    // Gives back memory the engine holds but no longer uses: finished sequences, delayed
    // calls and destroys whose objects are gone, slack in its lists. Cheap enough to call
    // every few frames.
    void TrimMemory();
    int memoryTrims() const { return memoryTrims_; }

    // The id of an object joining this engine (see Object::GetInstanceID).
    std::uint64_t NewInstanceID() { return nextInstanceId_++; }

  private:
    enum HookList { kUpdateList, kFixedList, kLateList, kGuiList, kListCount };
    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };
    struct PendingInvoke {
        Ref<Behaviour> owner;
        std::string method;
        double due;
        float repeat;  // <= 0: once
    };
    struct DispatchList {
        std::vector<Behaviour*> items;
        bool dirty = false;
    };
    struct StagedSystem {
        SystemStage stage;
        const char* typeName;  // breaks ties within a stage
        EngineSystem* system;
    };

    void AddSystem(std::type_index type, SystemStage stage, std::unique_ptr<EngineSystem> system);
    template <class Fn>
    void ForEachSystem(Fn&& fn);

    void AdvanceTime(float realDeltaTime);
    void RunFixedTicks();
    void RunStarts();
    void Dispatch(HookList list, void (Behaviour::*hook)());
    void CompactLists();
    void RunDueInvokes();
    void ProcessDestroys();
    void DestroyNow(Object* obj);
    void DestroyGameObject(GameObject* obj);
    void DestroyComponent(Component* c);
    // OnDisable (when live) and OnDestroy (when awakened) for a subtree, children last.
    void RetireSubtree(GameObject* obj);
    void UnloadScene(Scene& scene);
    void CompactRoutines();
    void ActivateHeld();

    EngineOptions options_;
    TimeState time_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<SceneManager> scenes_;
    Scene* buildingScene_ = nullptr;
    std::vector<std::unique_ptr<EngineSystem>> ownedSystems_;  // as made: torn down newest first
    std::unordered_map<std::type_index, EngineSystem*> systems_;
    std::vector<StagedSystem> stagedSystems_;  // the order of every phase

    DispatchList lists_[kListCount];
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<std::unique_ptr<RoutineTask>> routines_;
    std::uint64_t nextRoutineId_ = 1;
    std::uint64_t nextInstanceId_ = 1;
    std::vector<PendingInvoke> invokes_;
    std::vector<Ref<Object>> destroyQueue_;  // Refs: a scene unload may free them first
    std::vector<DelayedDestroy> delayedDestroys_;
    int activationHolds_ = 0;
    std::vector<Ref<Component>> heldActivations_;
    bool shuttingDown_ = false;
    int memoryTrims_ = 0;
    int walks_ = 0;  // dispatch or sequence walks under way: their lists must not shift

    friend class SceneManager;
};

}  // namespace strike
