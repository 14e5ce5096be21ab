#pragma once
// Linear RGBA colour, components nominally 0..1 (not clamped, so HDR values pass through).
#include <iosfwd>

#include "engine/core/Mathf.h"

namespace strike {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1) {}
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // A warm yellow (255, 235, 4), not pure (1, 1, 0); data files naming "Yellow" get it too.
    static constexpr Color yellow() { return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // Operators act on all four components, alpha included.
    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(const Color& c, float s) {
        return {c.r * s, c.g * s, c.b * s, c.a * s};
    }
    friend constexpr Color operator*(float s, const Color& c) { return c * s; }
    friend constexpr Color operator/(const Color& c, float s) {
        return {c.r / s, c.g / s, c.b / s, c.a / s};
    }
    // Approximate, like the vectors: equal when closer than 1e-5 as an RGBA 4-vector.
    friend constexpr bool operator==(const Color& x, const Color& y) {
        const Color d = x - y;
        return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
    }

    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
};

// "RGBA(r, g, b, a)" with Mathf::FormatGeneral numbers.
std::ostream& operator<<(std::ostream& out, const Color& c);

}  // namespace strike
