/*
 * Registers an enabled player with the engine's AnimationSystem and unregisters it on disable, so
 * Tick runs between the two. The binding set and the library are fetched on demand.
 */
#include "engine/animation/AnimationPlayer.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"

namespace strike {

void AnimationPlayer::OnEnable() {
    engine().GetSystem<AnimationSystem>().Add(this);
}

void AnimationPlayer::OnDisable() {
    // FindSystem can yield null; there is then no list to leave.
    if (auto* system = engine().FindSystem<AnimationSystem>()) system->Remove(this);
}

AnimationBindings& AnimationPlayer::bindings() {
    if (!bindings_)
        bindings_ = std::make_unique<AnimationBindings>(
            gameObject(), std::string(type().name) + " on '" + gameObject()->name + "'");
    return *bindings_;
}

AnimationLibrary& AnimationPlayer::library() const {
    return engine().GetSystem<AnimationSystem>().library();
}

}  // namespace strike
