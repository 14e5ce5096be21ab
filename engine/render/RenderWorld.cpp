/*
 * Finds the current engine's render state and, after each update, steps the enabled particle
 * systems by one shared time step.
 */
#include "engine/render/RenderWorld.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace strike {

RenderWorld& RenderWorld::Current() {
    return EngineContext::Current().GetSystem<RenderWorld>();
}

void RenderWorld::AfterUpdate() {
    const float dt = Time::deltaTime();
    // Simulate must not enable or disable a particle system, as that would change the list being
    // walked.
    for (ParticleSystem* ps : particleSystems_.items()) ps->Simulate(dt);
}

}  // namespace strike
