/*
 * Gives static access to the clock of the current engine context. No time is stored here, so the
 * values follow whichever context is current at the call.
 */
#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/EngineContext.h"

namespace strike {
namespace {
TimeState& T() {
    return EngineContext::Current().time();
}
}  // namespace

float Time::time() {
    return static_cast<float>(T().time);
}
float Time::deltaTime() {
    return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::smoothDeltaTime() {
    return T().smoothDeltaTime;
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // A step of 0.0001 or less, or NaN, fails the test and leaves the old value.
    if (seconds > 0.0001f) T().fixedDeltaTime = seconds;
}
float Time::timeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative, infinite and NaN scales become 0, a pause: -1 gives 0, 0.5 stays 0.5.
    T().timeScale = std::isfinite(scale) && scale > 0 ? scale : 0;  // nothing runs backwards
}
int Time::frameCount() {
    return T().frameCount;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(T().realtime);
}
float Time::timeSinceLevelLoad() {
    // Subtracting before the cast avoids rounding two large times first.
    return static_cast<float>(T().time - T().levelLoadTime);
}
float Time::unscaledTime() {
    return static_cast<float>(T().unscaledTime);
}

}  // namespace strike
