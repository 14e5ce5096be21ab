/*
 * Puts the engine's component types into the type registry: Behaviour and Transform directly, the
 * others through one registration function for each engine area, so a new area needs its own call
 * here.
 */
#include "engine/EngineTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/touch/TouchTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"

namespace strike {

void RegisterEngineTypes() {
    TypeRegistry::Of<Behaviour>();
    TypeRegistry::Of<Transform>();
    RegisterAnimationTypes();
    RegisterAudioTypes();
    RegisterInputTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterUiTypes();
    RegisterTouchTypes();
    RegisterTweenTypes();
}

}  // namespace strike
