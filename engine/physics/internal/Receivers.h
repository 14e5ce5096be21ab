#pragma once
// Who hears about a collider's contacts: the enabled behaviours of its object and, when
// different, of its rigid body's object.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace strike {

template <class Fn>
void ForEachActiveBehaviour(GameObject* go, Fn&& fn) {
    // Index loop: a callback may add components.
    const auto& list = go->components();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        if (!c->type().IsA(TypeRegistry::Of<Behaviour>())) continue;
        auto* b = static_cast<Behaviour*>(c);
        if (b->isActiveAndEnabled()) fn(b);
    }
}

template <class Fn>
void ForEachReceiver(Collider* collider, Fn&& fn) {
    GameObject* own = collider->gameObject();
    Rigidbody* rb = collider->attachedRigidbody();
    GameObject* bodyObject = rb ? rb->gameObject() : nullptr;
    ForEachActiveBehaviour(own, fn);
    if (bodyObject && bodyObject != own) ForEachActiveBehaviour(bodyObject, fn);
}

}  // namespace strike
