/*
 * Builds quality presets and writes settings into the current render world, where the renderer
 * settings in force are kept. SetLevel rejects unknown levels and hands a preset to Apply, which
 * limits the numeric values, so custom settings passed straight to Apply get the same limits.
 */
#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/RenderWorld.h"

namespace strike {
namespace {

// Low keeps 60 % of each side: about a third of the pixels, which is where software GL
// spends its time.
constexpr float kLowRenderScale = 0.6f;
constexpr float kLowParticleShare = 0.4f;
constexpr float kMinRenderScale = 0.25f;

float ClampedOr(float value, float lo, float hi, float fallback) {
    // Clamping would let NaN through, so any non-finite value, infinities included, takes the
    // fallback instead.
    return std::isfinite(value) ? std::clamp(value, lo, hi) : fallback;
}

}  // namespace

RenderQualitySettings RenderQualitySettings::Preset(QualityLevel level) {
    RenderQualitySettings s;
    s.level = level;
    // Any other level keeps the struct's default values.
    if (level == QualityLevel::Low) {
        s.renderScale = kLowRenderScale;
        s.antiAliasing = false;
        s.shadows = false;
        s.fog = false;
        s.particleShare = kLowParticleShare;
    }
    return s;
}

const RenderQualitySettings& RenderQuality::current() {
    return RenderWorld::Current().quality();
}

void RenderQuality::SetLevel(QualityLevel level) {
    if (level != QualityLevel::High && level != QualityLevel::Low) {
        Log::Warning("RenderQuality: ignoring an unknown level " +
                     std::to_string(static_cast<int>(level)) + "; use 1 (High) or 2 (Low)");
        return;
    }
    Apply(RenderQualitySettings::Preset(level));
}

void RenderQuality::Apply(const RenderQualitySettings& settings) {
    RenderQualitySettings& q = RenderWorld::Current().quality();
    q.level = settings.level;
    // The fallback is the value in force: a NaN scale changes nothing, while 0.1 is raised to
    // 0.25.
    q.renderScale = ClampedOr(settings.renderScale, kMinRenderScale, 1.0f, q.renderScale);
    q.antiAliasing = settings.antiAliasing;
    q.shadows = settings.shadows;
    q.fog = settings.fog;
    q.particleShare = ClampedOr(settings.particleShare, 0.0f, 1.0f, q.particleShare);
}

}  // namespace strike
