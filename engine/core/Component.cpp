/*
 * Forwards a component's questions and messages to the object that owns it, so name, tag,
 * transform and engine are the object's own and are shared by all its components. Every method
 * here follows gameObject_ without a null check, so the component must already be attached.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace strike {

Transform* Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name;
}
const std::string& Component::tag() const {
    return gameObject_->tag;
}
bool Component::CompareTag(std::string_view t) const {
    return gameObject_->tag == t;
}
EngineContext& Component::engine() const {
    return gameObject_->engine();
}

// The argument is moved along, so it is not copied at this step.
void Component::SendMessage(std::string_view method, std::any arg, SendMessageOptions opts) const {
    gameObject_->SendMessage(method, std::move(arg), opts);
}
void Component::SendMessageUpwards(std::string_view method, std::any arg,
                                   SendMessageOptions opts) const {
    gameObject_->SendMessageUpwards(method, std::move(arg), opts);
}
void Component::BroadcastMessage(std::string_view method, std::any arg,
                                 SendMessageOptions opts) const {
    gameObject_->BroadcastMessage(method, std::move(arg), opts);
}

}  // namespace strike
