#pragma once
// How much the current engine's renderer spends on a frame. Two presets match the game's
// "Quality" preference values: High (1) draws at the window's full resolution with
// anti-aliasing, sun shadows, fog and every particle; Low (2) draws the 3D image at a lower
// resolution (the interface stays sharp), without shadows, anti-aliasing or fog, and emits
// fewer particles. The next drawn frame uses a change; particle counts follow at once, headless
// too, so effects behave the same in tests.
//
//   RenderQuality::SetLevel(QualityLevel::Low);   // what a settings button calls
#include "engine/core/TypeRegistry.h"

namespace strike {

enum class QualityLevel { High = 1, Low = 2 };

template <>
struct EnumNames<QualityLevel> {
    static EnumTable Get() { return {{"High", 1}, {"Low", 2}}; }
};

struct RenderQualitySettings {
    QualityLevel level = QualityLevel::High;  // the preset these values came from
    float renderScale = 1;                    // share of the window's width and height, 0.25..1
    bool antiAliasing = true;                 // multisampling, where the driver offers it
    bool shadows = true;                      // the sun's shadow map
    bool fog = true;                          // distance fog (the sky keeps its colours)
    float particleShare = 1;                  // share of particles emitted, 0..1

    static RenderQualitySettings Preset(QualityLevel level);
};

// Static access to the current engine's quality, like RenderSettings.
class RenderQuality {
  public:
    RenderQuality() = delete;

    static const RenderQualitySettings& current();
    static QualityLevel level() { return current().level; }
    // Switches to a preset; an unknown level logs a warning and changes nothing.
    static void SetLevel(QualityLevel level);
    // Custom values, clamped into their ranges (non-finite numbers keep the previous value).
    static void Apply(const RenderQualitySettings& settings);
};

}  // namespace strike
