#pragma once

namespace strike {

// Registers the animation component classes (Animation, Animator) with the type registry.
void RegisterAnimationTypes();

}  // namespace strike
