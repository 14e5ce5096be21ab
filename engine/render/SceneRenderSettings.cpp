/*
 * Copies a scene's look into the engine-wide render settings. Reflect describes each value so that
 * it can be filled in by name, and Awake then hands over the whole struct in one call, so the
 * fields must hold their final values before Awake runs.
 */
#include "engine/render/SceneRenderSettings.h"

namespace strike {

void SceneRenderSettings::Reflect(TypeBuilder<SceneRenderSettings>& b) {
    using S = RenderSettingsValues;
    // Each value is reached through two member pointers, so it has a flat name although it lives
    // inside `settings`.
    b.Field("ambientLight", &SceneRenderSettings::settings, &S::ambientLight);
    b.Field("fog", &SceneRenderSettings::settings, &S::fog);
    b.Field("fogColor", &SceneRenderSettings::settings, &S::fogColor);
    b.Field("fogMode", &SceneRenderSettings::settings, &S::fogMode);
    b.Field("fogDensity", &SceneRenderSettings::settings, &S::fogDensity);
    b.Field("fogStartDistance", &SceneRenderSettings::settings, &S::fogStartDistance);
    b.Field("fogEndDistance", &SceneRenderSettings::settings, &S::fogEndDistance);
    b.Field("skyColor", &SceneRenderSettings::settings, &S::skyColor);
    b.Field("sunSize", &SceneRenderSettings::settings, &S::sunSize);
    b.Field("hillColor", &SceneRenderSettings::settings, &S::hillColor);
    b.Field("hillHeight", &SceneRenderSettings::settings, &S::hillHeight);
    b.Field("cloudCover", &SceneRenderSettings::settings, &S::cloudCover);
    b.Field("exposure", &SceneRenderSettings::settings, &S::exposure);
}

void SceneRenderSettings::Awake() {
    RenderSettings::Apply(settings);
}

}  // namespace strike
