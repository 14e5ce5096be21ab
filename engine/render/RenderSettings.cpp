/*
 * Guards writes to the render settings held by the current engine's RenderWorld. Each setter
 * checks its value first and either stores it or logs a warning and leaves the old one in place.
 * Apply sends most fields through those setters and handles the sky fields that have none itself,
 * so one bad field doesn't stop the others from being taken.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/RenderWorld.h"

namespace strike {
namespace {

// Looked up on each call, so a change of current engine is followed; don't keep the reference
// across one.
RenderSettingsValues& Values() {
    return RenderWorld::Current().settings();
}

bool Finite(const Color& c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

// Returns the verdict it was given, so a caller can test, warn and decide on the assignment in a
// single if.
bool AcceptFinite(bool finite, const char* what) {
    if (!finite) Log::Warning(std::string("RenderSettings: ignoring a non-finite ") + what);
    return finite;
}

// Clamps a sky size into [0, hi]; a non-finite value keeps `current`.
void SetClamped(float& current, float value, float hi, const char* what) {
    // With hi = 10, 12 is stored as 10 and -1 as 0, both without a warning. Finiteness is tested
    // first because std::clamp would let NaN through.
    if (AcceptFinite(std::isfinite(value), what)) current = std::clamp(value, 0.0f, hi);
}

}  // namespace

const RenderSettingsValues& RenderSettings::values() {
    return Values();
}

void RenderSettings::Apply(const RenderSettingsValues& v) {
    SetAmbientLight(v.ambientLight);
    SetFog(v.fog);
    SetFogColor(v.fogColor);
    SetFogMode(v.fogMode);
    SetFogDensity(v.fogDensity);
    SetFogStartDistance(v.fogStartDistance);
    SetFogEndDistance(v.fogEndDistance);
    SetSkyColor(v.skyColor);
    // The same object the setters above wrote to, so the two ways of writing mix freely.
    RenderSettingsValues& out = Values();
    SetClamped(out.sunSize, v.sunSize, 10, "sun size");
    if (AcceptFinite(Finite(v.hillColor), "hill colour")) out.hillColor = v.hillColor;
    SetClamped(out.hillHeight, v.hillHeight, 20, "hill height");
    SetClamped(out.cloudCover, v.cloudCover, 1, "cloud cover");
    SetExposure(v.exposure);
}

void RenderSettings::SetAmbientLight(const Color& c) {
    if (AcceptFinite(Finite(c), "ambient light")) Values().ambientLight = c;
}

void RenderSettings::SetFog(bool on) {
    Values().fog = on;
}

void RenderSettings::SetFogColor(const Color& c) {
    if (AcceptFinite(Finite(c), "fog colour")) Values().fogColor = c;
}

void RenderSettings::SetFogMode(FogMode mode) {
    // An integer cast to FogMode can hold a value outside the three names; it matches no case and
    // falls through to the warning.
    switch (mode) {
        case FogMode::Linear:
        case FogMode::Exponential:
        case FogMode::ExponentialSquared:
            Values().fogMode = mode;
            return;
    }
    Log::Warning("RenderSettings: ignoring an unknown fog mode " +
                 std::to_string(static_cast<int>(mode)));
}

void RenderSettings::SetFogDensity(float density) {
    // NaN < 0 is false, so the sign test alone would let NaN in. Zero is accepted.
    if (!std::isfinite(density) || density < 0) {
        Log::Warning("RenderSettings: fog density must be a finite number >= 0, got " +
                     std::to_string(density));
        return;
    }
    Values().fogDensity = density;
}

void RenderSettings::SetFogStartDistance(float distance) {
    // The start isn't compared with the end here, so a caller can set the two in either order.
    if (AcceptFinite(std::isfinite(distance), "fog start distance"))
        Values().fogStartDistance = distance;
}

void RenderSettings::SetFogEndDistance(float distance) {
    if (AcceptFinite(std::isfinite(distance), "fog end distance"))
        Values().fogEndDistance = distance;
}

void RenderSettings::SetSkyColor(const Color& c) {
    if (AcceptFinite(Finite(c), "sky colour")) Values().skyColor = c;
}

void RenderSettings::SetExposure(float exposure) {
    // Unlike fog density, zero is refused: light is multiplied by the exposure, so zero would turn
    // the image black.
    if (!std::isfinite(exposure) || exposure <= 0) {
        Log::Warning("RenderSettings: exposure must be a finite number > 0, got " +
                     std::to_string(exposure));
        return;
    }
    Values().exposure = exposure;
}

}  // namespace strike
