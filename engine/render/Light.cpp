/*
 * Keeps an enabled directional light in the render world's light list and repairs an unusable
 * intensity in Awake.
 */
#include "engine/render/Light.h"

#include <cmath>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/render/RenderWorld.h"

namespace strike {

void Light::Reflect(TypeBuilder<Light>& b) {
    b.Field("color", &Light::color);
    b.Field("intensity", &Light::intensity);
}

void Light::Awake() {
    if (!std::isfinite(intensity) || intensity < 0) {
        Log::Warning("Light on " + name() + ": intensity must be >= 0, using 1");
        intensity = 1;
    }
}

void Light::OnEnable() {
    engine().GetSystem<RenderWorld>().lights().Add(this);
}

void Light::OnDisable() {
    // FindSystem can return null, and then there is no list to leave.
    if (RenderWorld* world = engine().FindSystem<RenderWorld>()) world->lights().Remove(this);
}

}  // namespace strike
