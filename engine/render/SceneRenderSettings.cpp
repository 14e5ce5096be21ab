#include "engine/render/SceneRenderSettings.h"

namespace strike {

void SceneRenderSettings::Reflect(TypeBuilder<SceneRenderSettings>& b) {
    using S = RenderSettingsValues;
    b.Field("ambientLight", &SceneRenderSettings::settings, &S::ambientLight);
    b.Field("fog", &SceneRenderSettings::settings, &S::fog);
    b.Field("fogColor", &SceneRenderSettings::settings, &S::fogColor);
    b.Field("fogMode", &SceneRenderSettings::settings, &S::fogMode);
    b.Field("fogDensity", &SceneRenderSettings::settings, &S::fogDensity);
    b.Field("fogStartDistance", &SceneRenderSettings::settings, &S::fogStartDistance);
    b.Field("fogEndDistance", &SceneRenderSettings::settings, &S::fogEndDistance);
}

void SceneRenderSettings::Awake() {
    RenderSettings::Apply(settings);
}

}  // namespace strike
