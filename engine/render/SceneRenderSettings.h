#pragma once
// Carries a scene's ambient light, fog, sky and exposure as scene data; on Awake (when the scene is
// built) it makes them the engine's current RenderSettings. Later changes to its fields do nothing:
// game code changes the look through RenderSettings directly.
#include "engine/core/Behaviour.h"
#include "engine/render/RenderSettings.h"

namespace strike {

class SceneRenderSettings : public Behaviour {
    STRIKE_TYPE(SceneRenderSettings, Behaviour)
    static void Reflect(TypeBuilder<SceneRenderSettings>& b);

    RenderSettingsValues settings;

    void Awake() override;
};

}  // namespace strike
