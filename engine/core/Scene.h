#pragma once
// A loaded scene: its root objects, in order.
#include <memory>
#include <string>
#include <vector>

namespace strike {

class GameObject;
class EngineContext;

class Scene {
  public:
    Scene(EngineContext& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    EngineContext& engine() const { return *engine_; }

    // A new root object in this scene (active, hooks run unless activation is held).
    GameObject* CreateObject(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    std::vector<GameObject*> GetRootGameObjects() const;

  private:
    friend class GameObject;
    friend class Transform;
    friend class EngineContext;
    friend class InstantiateHelper;
    std::unique_ptr<GameObject> TakeRoot(GameObject* obj);
    void AddRoot(std::unique_ptr<GameObject> obj, int index = -1);

    EngineContext* engine_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace strike
