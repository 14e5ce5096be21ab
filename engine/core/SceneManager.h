#pragma once
// Scene loading by name or build position. A switch happens at the end of the frame; an
// asynchronous load prepares the scene off the main thread and builds it on the main thread
// once activation is allowed.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace strike {

class Scene;
class EngineContext;

// Where scenes come from. Prepare may run on a worker thread and must not touch the engine;
// Build runs on the main thread and creates the objects.
class SceneSource {
  public:
    struct Prepared {
        virtual ~Prepared() = default;
    };
    virtual ~SceneSource() = default;
    virtual bool Has(std::string_view name) const = 0;
    virtual std::shared_ptr<Prepared> Prepare(std::string_view name) const = 0;
    virtual void Build(const Prepared& prepared, Scene& scene) const = 0;
};

// Scenes made by a registered function, for demos and tests.
class BuilderSceneSource : public SceneSource {
  public:
    void Register(std::string name, std::function<void(Scene&)> build);
    bool Has(std::string_view name) const override;
    std::shared_ptr<Prepared> Prepare(std::string_view name) const override;
    void Build(const Prepared& prepared, Scene& scene) const override;

  private:
    std::map<std::string, std::function<void(Scene&)>, std::less<>> builders_;
};

class AsyncOperation {
  public:
    float progress() const { return progress_; }  // 0..0.9 while preparing or held, 1 when done
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

  private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager {
  public:
    explicit SceneManager(EngineContext& engine);
    ~SceneManager();

    void SetBuildList(std::vector<std::string> names);
    const std::vector<std::string>& buildList() const { return buildList_; }
    int BuildIndexOf(std::string_view name) const;  // -1 when not in the build list
    // Later sources are asked first.
    void AddSource(std::shared_ptr<SceneSource> source);
    BuilderSceneSource& builders() { return *builders_; }
    bool Exists(std::string_view name) const;

    // Static conveniences on the current engine.
    static bool LoadScene(std::string_view name);
    static bool LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static Scene& GetActiveScene();

    // Returns false (and logs) when the scene is unknown.
    bool Load(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadAsync(std::string_view name);
    // Builds a scene immediately, replacing the current one; for start-up and tests.
    bool LoadNow(std::string_view name);
    Scene& activeScene() { return *active_; }

    // Called by the frame loop after deferred destroys.
    void ApplyPendingSwitch();
    void PollAsync();
    void Shutdown();

  private:
    struct AsyncLoad;
    SceneSource* SourceFor(std::string_view name) const;
    void SwitchTo(std::string_view name, SceneSource& source, const SceneSource::Prepared& p);

    EngineContext& engine_;
    std::vector<std::string> buildList_;
    std::vector<std::shared_ptr<SceneSource>> sources_;
    std::shared_ptr<BuilderSceneSource> builders_;
    std::unique_ptr<Scene> active_;
    std::string pendingName_;
    std::vector<std::unique_ptr<AsyncLoad>> asyncLoads_;
};

}  // namespace strike
