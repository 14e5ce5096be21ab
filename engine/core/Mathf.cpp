/*
 * Implements angle wrapping, rounding, powers of two, spring damping and number formatting. The
 * angle helpers rest on Repeat by way of DeltaAngle, which turns a target into a short signed
 * offset that the linear routines can use. Nothing is remembered between calls here: damping keeps
 * its state in the caller's velocity.
 */
#include "engine/core/Mathf.h"

#include <charconv>
#include <climits>

#include "engine/core/Time.h"

namespace strike {
namespace {

// Float-to-int casts are undefined outside the int range, so saturate first.
int SaturatingToInt(double value) {
    // NaN fails both range comparisons below and would reach the cast, so it is handled first.
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(value);
}

}  // namespace

// The result is not wrapped: from 350 to 10 at t 0.5 the difference is 20, giving 360 rather than
// 0.
float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Within reach, target is returned as given; otherwise the result continues from current. From
    // 350 towards 10, a step of 30 gives 10 and a step of 5 gives 355.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20. Exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::Repeat(float t, float length) {
    // The clamp catches t - floor(...) * length rounding to just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 3, t 4 lies on the way back: 3 - |4 - 3| = 2.
    return length - Abs(t - length);
}

float Mathf::Round(float f) {
    // Work in double so the fraction is exact for every float.
    double whole = std::floor(static_cast<double>(f));
    const double fraction = static_cast<double>(f) - whole;
    // On a tie only an odd whole moves up: 2.5 stays at 2, 3.5 goes to 4. fmod keeps the sign, so
    // -0.5 has whole -1, remainder -1, and goes to 0.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return static_cast<float>(whole);
}

int Mathf::RoundToInt(float f) {
    return SaturatingToInt(Round(f));
}
int Mathf::FloorToInt(float f) {
    return SaturatingToInt(std::floor(static_cast<double>(f)));
}
int Mathf::CeilToInt(float f) {
    return SaturatingToInt(std::ceil(static_cast<double>(f)));
}

int Mathf::NextPowerOfTwo(int value) {
    constexpr int kLargest = 1 << 30;
    if (value <= 1) return 1;
    // Returning here keeps the shift below from overflowing int.
    if (value >= kLargest) return kLargest;
    int power = 1;
    while (power < value) power <<= 1;
    return power;
}

int Mathf::ClosestPowerOfTwo(int value) {
    const int next = NextPowerOfTwo(value);
    const int previous = next > 1 ? next >> 1 : 1;
    // For 5 the distances to 4 and 8 are 1 and 3, giving 4; for 6 they are equal, giving 8.
    return value - previous < next - value ? previous : next;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Cheap, accurate stand-in for exp(-x).
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Speed is limited by shortening the gap the spring sees: maxSpeed 10 with smoothTime 0.5
    // allows at most 5. The target is then moved to match.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;

    // True when the step passed the target from either side, such as 0 towards 10 giving 10.2. It
    // must compare with the original target, not the shortened one.
    if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
        // Landing on the target: the spring is at rest there. Setting zero directly also keeps
        // a paused step (deltaTime 0) from dividing zero by zero.
        result = originalTarget;
        currentVelocity = 0.0f;
    }
    return result;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime());
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    // Places the target within 180 degrees of current, so 350 towards 10 becomes 350 towards 370.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed) {
    return SmoothDampAngle(current, target, currentVelocity, smoothTime, maxSpeed,
                           Time::deltaTime());
}

std::string Mathf::FormatGeneral(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero compares equal to zero, so it loses its sign here.
    if (value == 0.0f) return "0";

    // to_chars in general format with precision 7 behaves like printf("%.7g") (trailing zeros
    // already dropped) but never looks at the locale.
    char buffer[32];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    if (error != std::errc()) return "NaN";
    std::string text(buffer, end);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

}  // namespace strike
