/*
 * Owns a scene's root objects as an ordered list of unique pointers. TakeRoot and AddRoot pass
 * that ownership out and in, so an object can change place without being destroyed.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <iterator>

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
    // Activation comes after the object is in roots_, so code it sets off finds the object listed.
    go->RefreshActivation(true);
    return go;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* obj) {
    // From the back: a scene unloads newest first, and new objects are the likeliest to go.
    const auto it =
        std::find_if(roots_.rbegin(), roots_.rend(),
                     [obj](const std::unique_ptr<GameObject>& r) { return r.get() == obj; });
    if (it == roots_.rend()) return nullptr;
    auto owned = std::move(*it);
    // base() of a reverse iterator lies one past its element, hence the extra step: for index 2,
    // next(it).base() is begin() + 2.
    roots_.erase(std::next(it).base());
    return owned;
}

void Scene::AddRoot(std::unique_ptr<GameObject> obj, int index) {
    obj->SetSceneRecursive(this);
    if (index < 0 || index >= static_cast<int>(roots_.size()))
        roots_.push_back(std::move(obj));
    else
        roots_.insert(roots_.begin() + index, std::move(obj));
}

}  // namespace strike
