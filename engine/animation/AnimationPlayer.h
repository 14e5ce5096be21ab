#pragma once
// Base of the components that pose their object's hierarchy in the Animate phase (after
// Update, before LateUpdate): the clip Animation and the state-machine Animator. While
// enabled and active it is advanced once per frame by the AnimationSystem, in the order the
// players were enabled.
#include <memory>

#include "engine/animation/AnimationBindings.h"
#include "engine/core/Behaviour.h"

namespace strike {

class AnimationLibrary;

class AnimationPlayer : public Behaviour {
    STRIKE_TYPE(AnimationPlayer, Behaviour)

    // Advances playback by `deltaTime` game seconds and writes the sampled poses and fields.
    virtual void Tick(float deltaTime) = 0;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // Created on first use, once the component sits on its object.
    AnimationBindings& bindings();
    AnimationLibrary& library() const;

  private:
    std::unique_ptr<AnimationBindings> bindings_;
};

}  // namespace strike
