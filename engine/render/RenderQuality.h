#pragma once
// How much the renderer of the current engine may spend on a frame. Game code picks one of
// the two presets (the quality setting: high or low) or sets the values itself; the renderer
// reads them every frame, so a change shows on the next drawn frame. Kept across scene loads.
#include "engine/core/TypeRegistry.h"

namespace strike {

struct RenderQualityValues {
    float renderScale = 1;     // share of the window's pixels the 3D image is drawn at, 0.25..1
    bool shadows = true;       // lights cast shadows
    float particleBudget = 1;  // share of each particle system's maxParticles allowed, 0..1

    friend bool operator==(const RenderQualityValues&, const RenderQualityValues&) = default;
};

class RenderQuality {
  public:
    RenderQuality() = delete;

    static RenderQualityValues High();  // full resolution, shadows, every particle
    static RenderQualityValues Low();   // 70 % resolution, no shadows, half the particles

    static const RenderQualityValues& values();
    // Out-of-range or non-finite numbers are clamped into range (non-finite: the high value)
    // with a warning.
    static void Apply(const RenderQualityValues& v);
};

}  // namespace strike
