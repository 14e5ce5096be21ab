/*
 * Names both component classes to TypeRegistry::Of, which takes each by type.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"

namespace strike {

void RegisterAnimationTypes() {
    TypeRegistry::Of<Animation>();
    TypeRegistry::Of<Animator>();
}

}  // namespace strike
