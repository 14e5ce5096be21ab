#pragma once
// Scene-wide look of the current engine: ambient light and distance fog. Game code changes it
// at any time (a water volume swaps in an underwater look and restores it); the next drawn
// frame uses the new values. Headless runs keep the values too, so that logic is testable.
#include "engine/core/Color.h"
#include "engine/core/TypeRegistry.h"

namespace strike {

// How fog thickens with the distance d from the camera: Linear reaches full fog at
// fogEndDistance, starting at fogStartDistance; Exponential keeps exp(-density * d) of the
// surface, ExponentialSquared exp(-(density * d)^2).
enum class FogMode { Linear, Exponential, ExponentialSquared };

template <>
struct EnumNames<FogMode> {
    static EnumTable Get() {
        return {{"Linear", 0}, {"Exponential", 1}, {"ExponentialSquared", 2}};
    }
};

struct RenderSettingsValues {
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};  // added to every lit surface's light
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;    // per world unit, >= 0; 0.01..0.15 typical
    float fogStartDistance = 0;  // world units, Linear only
    float fogEndDistance = 300;  // world units, Linear only
};

// Static access to the current engine's settings. Setters ignore non-finite numbers and a
// negative density with a warning, keeping the previous value.
class RenderSettings {
  public:
    RenderSettings() = delete;

    static const RenderSettingsValues& values();
    // Replaces every value at once, checking each as the setters do.
    static void Apply(const RenderSettingsValues& v);

    static Color ambientLight() { return values().ambientLight; }
    static void SetAmbientLight(const Color& c);
    static bool fog() { return values().fog; }
    static void SetFog(bool on);
    static Color fogColor() { return values().fogColor; }
    static void SetFogColor(const Color& c);
    static FogMode fogMode() { return values().fogMode; }
    static void SetFogMode(FogMode mode);
    static float fogDensity() { return values().fogDensity; }
    static void SetFogDensity(float density);
    static float fogStartDistance() { return values().fogStartDistance; }
    static void SetFogStartDistance(float distance);
    static float fogEndDistance() { return values().fogEndDistance; }
    static void SetFogEndDistance(float distance);
};

}  // namespace strike
