#pragma once
// Scalar maths in the engine's conventions. Angles handed to the *Angle helpers are degrees;
// the raw trigonometry (Sin, Cos, Atan2, ...) works in radians, convert with Deg2Rad/Rad2Deg.
// Lerp-style helpers clamp t to [0, 1] unless their name says Unclamped. Rounding sends halves
// to the even neighbour, so 0.5 and -0.5 round to 0 and 2.5 rounds to 2.
#include <cmath>
#include <concepts>
#include <initializer_list>
#include <limits>
#include <string>
#include <type_traits>

namespace strike {

// Mixed int/float arguments (Clamp(health, 0, 100) with a float health) would otherwise be
// ambiguous between the int and float overloads; they resolve to float instead.
template <typename... T>
concept MixedFloatArgs = (std::is_arithmetic_v<T> && ...) && (std::floating_point<T> || ...) &&
                         !(std::same_as<T, float> && ...);

class Mathf {
  public:
    Mathf() = delete;

    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // The smallest positive float (a denormal), not the machine epsilon: a test against it
    // tells zero from non-zero. Use Approximately, not Epsilon, to compare results of arithmetic.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Abs(float f) { return std::fabs(f); }
    static constexpr int Abs(int value) { return value < 0 ? -value : value; }

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // An empty list gives 0.
    static constexpr float Min(std::initializer_list<float> values);
    static constexpr int Min(std::initializer_list<int> values);
    static constexpr float Max(std::initializer_list<float> values);
    static constexpr int Max(std::initializer_list<int> values);

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    template <typename A, typename B>
    requires MixedFloatArgs<A, B>
    static constexpr float Min(A a, B b) {
        return Min(static_cast<float>(a), static_cast<float>(b));
    }
    template <typename A, typename B>
    requires MixedFloatArgs<A, B>
    static constexpr float Max(A a, B b) {
        return Max(static_cast<float>(a), static_cast<float>(b));
    }
    template <typename V, typename L, typename H>
    requires MixedFloatArgs<V, L, H>
    static constexpr float Clamp(V value, L min, H max) {
        return Clamp(static_cast<float>(value), static_cast<float>(min), static_cast<float>(max));
    }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Interpolates along the shorter way round the circle.
    static float LerpAngle(float a, float b, float t);
    // Steps current towards target by at most maxDelta, never past it.
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        const float diff = target - current;
        if ((diff < 0 ? -diff : diff) <= maxDelta) return target;
        return current + Sign(diff) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // Wraps t into [0, length].
    static float Repeat(float t, float length);
    // Bounces t back and forth between 0 and length.
    static float PingPong(float t, float length);
    // Hermite ease between from and to; t is clamped.
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    // Equal within a relative tolerance of 1e-6, for values that went through arithmetic.
    static bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float power) { return std::exp(power); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }

    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Halves go to the even neighbour, independent of the FPU rounding mode.
    static float Round(float f);
    // The *ToInt conversions saturate at the int range and give 0 for NaN.
    static int RoundToInt(float f);
    static int FloorToInt(float f);
    static int CeilToInt(float f);

    static constexpr bool IsPowerOfTwo(int value) {
        return value > 0 && (value & (value - 1)) == 0;
    }
    // Smallest power of two >= value; 1 for value <= 1, capped at 2^30.
    static int NextPowerOfTwo(int value);
    // Nearest power of two, ties going up (3 gives 4); 1 for value <= 1, capped at 2^30.
    static int ClosestPowerOfTwo(int value);

    // Critically damped spring towards target. currentVelocity carries state between calls;
    // maxSpeed caps how fast the value may move. Never overshoots the target.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    // As above, stepping by Time::deltaTime().
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed = Infinity);
    // SmoothDamp for angles in degrees, taking the short way round.
    static float SmoothDampAngle(float current, float target, float& currentVelocity,
                                 float smoothTime, float maxSpeed, float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity,
                                 float smoothTime, float maxSpeed = Infinity);

    // General-notation text with at most 7 significant digits and no trailing zeros: "85",
    // "72.5", "0.1", "1234567". Numbers of 1e7 and above, or below 1e-4, switch to an exponent
    // with at least two digits: "1E+07", "1.234568E+07", "1E-05". Also "NaN", "Infinity",
    // "-Infinity"; negative zero prints as "0". Independent of the C locale.
    static std::string FormatGeneral(float value);
};

constexpr float Mathf::Min(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float result = *values.begin();
    for (float v : values) result = Min(result, v);
    return result;
}

constexpr int Mathf::Min(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int result = *values.begin();
    for (int v : values) result = Min(result, v);
    return result;
}

constexpr float Mathf::Max(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float result = *values.begin();
    for (float v : values) result = Max(result, v);
    return result;
}

constexpr int Mathf::Max(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int result = *values.begin();
    for (int v : values) result = Max(result, v);
    return result;
}

}  // namespace strike
