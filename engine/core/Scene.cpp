#include "engine/core/Scene.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"

namespace strike {

Scene::Scene(EngineContext& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject* Scene::CreateObject(std::string objName) {
    std::unique_ptr<GameObject> owned(new GameObject(*engine_, this, std::move(objName)));
    GameObject* go = owned.get();
    roots_.push_back(std::move(owned));
    go->RefreshActivation(true);
    return go;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* obj) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == obj) {
            auto owned = std::move(*it);
            roots_.erase(it);
            return owned;
        }
    return nullptr;
}

void Scene::AddRoot(std::unique_ptr<GameObject> obj, int index) {
    obj->SetSceneRecursive(this);
    if (index < 0 || index >= static_cast<int>(roots_.size()))
        roots_.push_back(std::move(obj));
    else
        roots_.insert(roots_.begin() + index, std::move(obj));
}

}  // namespace strike
