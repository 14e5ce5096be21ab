/*
 * Replaces the active scene, either at once, at a later point in the frame loop, or after
 * preparation on a worker thread. Load only stores a name, which ApplyPendingSwitch hands to
 * LoadNow; LoadAsync starts Prepare on a worker, and PollAsync collects the result. These paths
 * meet in SwitchTo, which unloads the old scene, then builds the new one while activation is held.
 */
#include "engine/core/SceneManager.h"

#include <future>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace strike {

namespace {
// Holds its own copy of the build function, so registering the name again after Prepare does not
// change a load already under way.
struct BuilderPrepared : SceneSource::Prepared {
    std::function<void(Scene&)> build;
};
}  // namespace

void BuilderSceneSource::Register(std::string name, std::function<void(Scene&)> build) {
    builders_[std::move(name)] = std::move(build);
}

bool BuilderSceneSource::Has(std::string_view name) const {
    return builders_.count(name) > 0;
}

std::shared_ptr<SceneSource::Prepared> BuilderSceneSource::Prepare(std::string_view name) const {
    auto p = std::make_shared<BuilderPrepared>();
    auto it = builders_.find(name);
    // An unknown name leaves build empty, and Build then adds nothing to the scene.
    if (it != builders_.end()) p->build = it->second;
    return p;
}

void BuilderSceneSource::Build(const Prepared& prepared, Scene& scene) const {
    // The cast is valid only for an object made by this class's Prepare; callers keep each result
    // paired with the source that produced it.
    const auto& p = static_cast<const BuilderPrepared&>(prepared);
    if (p.build) p.build(scene);
}

// One load in progress. The future is valid until PollAsync moves its result into ready; source is
// a plain pointer, kept alive by sources_, from which nothing is removed while the manager lives.
struct SceneManager::AsyncLoad {
    std::string name;
    SceneSource* source;
    std::future<std::shared_ptr<SceneSource::Prepared>> prepared;
    std::shared_ptr<SceneSource::Prepared> ready;
    std::shared_ptr<AsyncOperation> op;
};

SceneManager::SceneManager(EngineContext& engine)
    : engine_(engine), builders_(std::make_shared<BuilderSceneSource>()) {
    sources_.push_back(builders_);
    // A placeholder scene, so activeScene() has an object to return before the first load. Its
    // index of -1 matches what BuildIndexOf gives for unlisted names.
    active_ = std::make_unique<Scene>(engine_, "Untitled", -1);
}

SceneManager::~SceneManager() = default;

void SceneManager::Shutdown() {
    // Workers still use their source through a plain pointer, so they must finish before the loads
    // are dropped. Operations dropped here never report done.
    for (auto& a : asyncLoads_)
        if (a->prepared.valid()) a->prepared.wait();
    asyncLoads_.clear();
    if (active_) engine_.UnloadScene(*active_);
}

void SceneManager::SetBuildList(std::vector<std::string> names) {
    buildList_ = std::move(names);
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    // With a name listed twice, the first position wins.
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::AddSource(std::shared_ptr<SceneSource> source) {
    sources_.push_back(std::move(source));
}

SceneSource* SceneManager::SourceFor(std::string_view name) const {
    // Walks backwards, so a source added later hides an earlier one with the same scene name; the
    // built-in builders, added first, are asked last.
    for (auto it = sources_.rbegin(); it != sources_.rend(); ++it)
        if ((*it)->Has(name)) return it->get();
    return nullptr;
}

bool SceneManager::Exists(std::string_view name) const {
    return SourceFor(name) != nullptr;
}

bool SceneManager::Load(std::string_view name) {
    if (!SourceFor(name)) {
        Log::Error("unknown scene \"" + std::string(name) + "\"");
        return false;
    }
    // A second call before the switch overwrites the first, so only the last requested scene is
    // loaded.
    pendingName_ = std::string(name);
    return true;
}

bool SceneManager::LoadNow(std::string_view name) {
    SceneSource* source = SourceFor(name);
    if (!source) {
        Log::Error("unknown scene \"" + std::string(name) + "\"");
        return false;
    }
    auto prepared = source->Prepare(name);
    SwitchTo(name, *source, *prepared);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadAsync(std::string_view name) {
    SceneSource* source = SourceFor(name);
    if (!source) {
        Log::Error("unknown scene \"" + std::string(name) + "\"");
        return nullptr;
    }
    auto load = std::make_unique<AsyncLoad>();
    load->name = std::string(name);
    load->source = source;
    load->op = std::make_shared<AsyncOperation>();
    // The worker gets its own copy of the name, since the caller's string_view may not outlive
    // this call. The async policy makes preparation start without waiting for someone to ask for
    // the result.
    load->prepared =
        std::async(std::launch::async, [source, n = load->name] { return source->Prepare(n); });
    auto op = load->op;
    asyncLoads_.push_back(std::move(load));
    return op;
}

void SceneManager::PollAsync() {
    for (std::size_t i = 0; i < asyncLoads_.size(); ++i) {
        AsyncLoad& a = *asyncLoads_[i];
        // A zero timeout tests the future without blocking the frame. get() may be called only
        // once, which is why the result moves to ready.
        if (!a.ready && a.prepared.valid() &&
            a.prepared.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            a.ready = a.prepared.get();
            a.op->progress_ = 0.9f;  // prepared; held here until activation is allowed
        }
        // A load that is held or still preparing is passed over, so a later one can activate
        // before it.
        if (!a.ready || !a.op->allowSceneActivation) continue;
        // Taken out of the list before switching, because code run by the switch may call
        // LoadAsync and grow asyncLoads_. The local pointer keeps the prepared data alive until
        // the build ends.
        auto load = std::move(asyncLoads_[i]);
        asyncLoads_.erase(asyncLoads_.begin() + static_cast<long>(i));
        SwitchTo(load->name, *load->source, *load->ready);
        load->op->progress_ = 1.0f;
        load->op->done_ = true;
        return;  // one switch per frame
    }
}

void SceneManager::ApplyPendingSwitch() {
    if (pendingName_.empty()) return;
    // The request is cleared before loading, so a Load called during the switch is kept for the
    // next pass instead of being wiped.
    std::string name = std::move(pendingName_);
    pendingName_.clear();
    LoadNow(name);
}

void SceneManager::SwitchTo(std::string_view name, SceneSource& source,
                            const SceneSource::Prepared& prepared) {
    if (active_) engine_.UnloadScene(*active_);
    active_ = std::make_unique<Scene>(engine_, std::string(name), BuildIndexOf(name));
    // Every object exists before any Awake runs, so Awake can find its neighbours.
    engine_.buildingScene_ = active_.get();
    engine_.HoldActivation();
    source.Build(prepared, *active_);
    engine_.buildingScene_ = nullptr;
    // Set before activation is released, so Awake already sees timeSinceLevelLoad() as 0.
    engine_.time_.levelLoadTime = engine_.time_.time;
    engine_.ReleaseActivation();
}

bool SceneManager::LoadScene(std::string_view name) {
    return EngineContext::Current().scenes().Load(name);
}

bool SceneManager::LoadScene(int buildIndex) {
    SceneManager& sm = EngineContext::Current().scenes();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(sm.buildList_.size())) {
        Log::Error("no scene at build position " + std::to_string(buildIndex));
        return false;
    }
    return sm.Load(sm.buildList_[buildIndex]);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return EngineContext::Current().scenes().LoadAsync(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    SceneManager& sm = EngineContext::Current().scenes();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(sm.buildList_.size())) {
        Log::Error("no scene at build position " + std::to_string(buildIndex));
        return nullptr;
    }
    return sm.LoadAsync(sm.buildList_[buildIndex]);
}

Scene& SceneManager::GetActiveScene() {
    return EngineContext::Current().activeScene();
}

}  // namespace strike
