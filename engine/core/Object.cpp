/*
 * Ties each object's shared handle to its lifetime, and passes destroy and keep-alive requests to
 * the object's own engine.
 */
#include "engine/core/Object.h"

#include "engine/core/Component.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace strike {

Object::Object() : handle_(std::make_shared<ObjectHandle>()) {
    handle_->target = this;
}

Object::~Object() {
    // Refs co-own the handle and can outlive the object, so clearing the target makes them read
    // null instead of dangling.
    handle_->target = nullptr;
}

void Object::Destroy(Object* obj, float delay) {
    if (!obj) return;
    EngineContext* engine = nullptr;
    if (auto* go = dynamic_cast<GameObject*>(obj))
        engine = &go->engine();
    else if (auto* c = dynamic_cast<Component*>(obj))
        engine = &c->engine();
    // Anything neither GameObject nor Component is ignored.
    if (!engine) return;
    engine->QueueDestroy(obj, delay);
}

void Object::DontDestroyOnLoad(Object* obj) {
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    // A null obj fails both casts and ends here.
    if (!go) return;
    if (go->transform()->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + go->name);
        return;
    }
    go->engine().MarkPersistent(go);
}

}  // namespace strike
