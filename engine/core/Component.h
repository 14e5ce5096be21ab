/*
 * Defines the base of everything attached to a game object: a link back to that object, a virtual
 * type for run-time lookups, and the flags the engine uses to track its life.
 */
#pragma once
// A part of a GameObject. Owned by its GameObject; hold others through Ref<T>.
#include <any>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace strike {

class EngineContext;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class Component : public Object {
  public:
    using Super = Component;
    static constexpr std::string_view TypeName = "Component";
    // A plain component has no hooks, so the engine puts it on no dispatch list.
    static unsigned HookMask() { return 0; }
    // Virtual, so the engine can read the derived type's hooks and methods through a base pointer.
    virtual const TypeInfo& type() const { return TypeRegistry::Of<Component>(); }

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;
    EngineContext& engine() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    void SendMessage(std::string_view method, std::any arg = {},
                     SendMessageOptions opts = SendMessageOptions::RequireReceiver) const;
    void SendMessageUpwards(std::string_view method, std::any arg = {},
                            SendMessageOptions opts = SendMessageOptions::RequireReceiver) const;
    void BroadcastMessage(std::string_view method, std::any arg = {},
                          SendMessageOptions opts = SendMessageOptions::RequireReceiver) const;

  private:
    friend class GameObject;
    friend class InstantiateHelper;
    friend class EngineContext;
    GameObject* gameObject_ = nullptr;
    // Set just before Awake runs, which keeps Awake from running twice.
    bool awakened_ = false;
    // Set before the closing hooks run, so a second destroy request made from inside them returns
    // early.
    bool destroyed_ = false;
};

}  // namespace strike
