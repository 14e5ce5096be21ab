#pragma once
// Class-wide accessors that make their object on first use: the component T on a root object
// named `name` that is kept across scene loads, one per engine. `slot` remembers it; when it
// holds nothing alive in the current engine, a new object is made and `made` (when given) is
// set, so the caller can start what the new object needs.
#include <string>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace strike {

template <class T>
T& PersistentSingleton(Ref<T>& slot, const std::string& name, bool* made = nullptr) {
    const bool make = !slot || &slot->engine() != &EngineContext::Current();
    if (make) {
        GameObject* holder = GameObject::Create(name);
        Object::DontDestroyOnLoad(holder);
        slot = holder->AddComponent<T>();
    }
    if (made) *made = make;
    return *slot;
}

}  // namespace strike
