#pragma once
// A named node of a scene: a Transform, components, and child objects it owns.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace strike {

class Scene;
class EngineContext;

class GameObject : public Object {
  public:
    static constexpr std::string_view TypeName = "GameObject";

    // A new active root object in the active scene of the current engine.
    static GameObject* Create(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    EngineContext& engine() const { return *engine_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Adds a component; on an active object its Awake and OnEnable run at once.
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(TypeRegistry::Of<T>()));
    }
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(GetComponent(TypeRegistry::Of<T>()));
    }
    Component* GetComponent(const TypeInfo& type) const;
    Component* GetComponent(std::string_view typeName) const;
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_ && c->type().IsA(TypeRegistry::Of<T>()))
                out.push_back(static_cast<T*>(c.get()));
        return out;
    }
    // Searches this object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(GetComponentInChildren(TypeRegistry::Of<T>(), includeInactive));
    }
    Component* GetComponentInChildren(const TypeInfo& type, bool includeInactive) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(TypeRegistry::Of<T>(), includeInactive,
                          [&](Component* c) { out.push_back(static_cast<T*>(c)); });
        return out;
    }
    // Searches this object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parentObject())
            if (T* c = g->GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* parentObject() const;

    // Calls the named method on every component of this object that registers it.
    void SendMessage(std::string_view method, std::any arg = {},
                     SendMessageOptions opts = SendMessageOptions::RequireReceiver);
    // This object, then each ancestor.
    void SendMessageUpwards(std::string_view method, std::any arg = {},
                            SendMessageOptions opts = SendMessageOptions::RequireReceiver);
    // This object, then every descendant.
    void BroadcastMessage(std::string_view method, std::any arg = {},
                          SendMessageOptions opts = SendMessageOptions::RequireReceiver);

    // Active objects only. A name with '/' is a path from a root ("!!!FPS Camera/Main Camera").
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  private:
    friend class Transform;
    friend class InstantiateHelper;
    friend class Scene;
    friend class EngineContext;
    friend class Component;

    GameObject(EngineContext& engine, Scene* scene, std::string name);
    // Makes `c` this object's component, numbered in this object's engine.
    Component* Adopt(std::unique_ptr<Component> c);
    void CollectInChildren(const TypeInfo& type, bool includeInactive,
                           const std::function<void(Component*)>& fn) const;
    int DeliverMessage(std::string_view method, const std::any& arg);
    void SetSceneRecursive(Scene* scene);
    // Re-derives activeInHierarchy for this subtree and runs the hooks that follow.
    void RefreshActivation(bool parentActive);

    EngineContext* engine_;
    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;  // queued for destruction
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

// Copy of a component's hierarchy; returns the copy's matching component.
template <class T>
T* Instantiate(T* original, const Vector3& position,
               const Quaternion& rotation) requires std::is_base_of_v<Component, T> {
    if (!original) return nullptr;
    GameObject* copy = Object::Instantiate(original->gameObject(), position, rotation);
    return copy ? copy->GetComponent<T>() : nullptr;
}

}  // namespace strike
