#pragma once
// Scene-wide look of the current engine: ambient light, distance fog, the sky and exposure.
// Game code changes it at any time (a water volume swaps in an underwater look and restores
// it); the next drawn frame uses the new values. Headless runs keep the values too, so that
// logic is testable.
//
// The fog colour is also the sky's colour at the horizon, so whatever the fog swallows melts
// into the sky with no seam; the sky rises from there to skyColor overhead.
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
    Color fogColor{0.72f, 0.8f, 0.88f, 1};  // also the sky at the horizon
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;    // per world unit, >= 0; 0.01..0.15 typical
    float fogStartDistance = 0;  // world units, Linear only
    float fogEndDistance = 300;  // world units, Linear only

    Color skyColor{0.25f, 0.45f, 0.8f, 1};  // overhead
    float sunSize = 1.5f;  // angular radius of the sun disc in degrees, 0..10; 0: no disc
    Color hillColor{0.3f, 0.36f, 0.3f, 1};  // far hills on the horizon, hazed by the fog colour
    float hillHeight = 0;  // degrees above the horizon they reach, 0..20; 0: no hills
    float cloudCover = 0;  // share of the sky under cloud, 0..1
    // Light is multiplied by this before the tone curve, which rolls bright values off
    // toward white instead of clipping; > 0, 0.7..1.3 typical.
    float exposure = 1;
};

// Static access to the current engine's settings. Setters ignore non-finite numbers and a
// negative density with a warning, keeping the previous value; Apply also clamps the sky's
// sizes into their ranges.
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
    static Color skyColor() { return values().skyColor; }
    static void SetSkyColor(const Color& c);
    static float exposure() { return values().exposure; }
    // Positive and finite, else ignored with a warning.
    static void SetExposure(float exposure);
};

}  // namespace strike
