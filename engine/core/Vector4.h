/*
 * Stores x, y, z and w as plain floats and builds vector maths on them. The arithmetic is
 * component-wise and treats w like the other three, so lengths, dot products and equality include
 * it. The operators return new values and leave their operands alone; interpolation and equality
 * are written in terms of them, and magnitude() and normalized() rest on sqrMagnitude().
 */
#pragma once
// Four-component vector for homogeneous coordinates and shader parameters.
#include <cassert>
#include <cmath>
#include <iosfwd>

#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"

namespace strike {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Explicit so a point (w = 1) and a direction (w = 0) are always spelled out.
    explicit constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 one() { return {1, 1, 1, 1}; }

    // Drops w without dividing by it: (2, 4, 6, 2) gives (2, 4, 6), so a caller wanting the
    // perspective divide does it separately.
    constexpr Vector3 xyz() const { return {x, y, z}; }

    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }
    // Returns a reference, so v[3] = 1 writes w. The index must be 0..3, which is checked only
    // where asserts are enabled.
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }

    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // Unit vector in the same direction; zero for vectors shorter than 1e-5.
    Vector4 normalized() const {
        const float mag = magnitude();
        return mag > 1e-5f ? Vector4{x / mag, y / mag, z / mag, w / mag} : zero();
    }

    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
    friend constexpr Vector4 operator*(const Vector4& v, float s) {
        return {v.x * s, v.y * s, v.z * s, v.w * s};
    }
    friend constexpr Vector4 operator*(float s, const Vector4& v) { return v * s; }
    friend constexpr Vector4 operator/(const Vector4& v, float s) {
        return {v.x / s, v.y / s, v.z / s, v.w / s};
    }
    // Approximate: equal when closer than 1e-5.
    friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
        // Comparing squares avoids the root: 1e-10 is 1e-5 squared, so a difference of 2e-5 in one
        // component (4e-10 squared) is unequal.
        return (a - b).sqrMagnitude() < 1e-10f;
    }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Holds t to 0..1, so t = 1.5 stops at b where LerpUnclamped would go half the distance beyond
    // it.
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return a + (b - a) * t;
    }
};

// "(x, y, z, w)" with Mathf::FormatGeneral numbers.
std::ostream& operator<<(std::ostream& out, const Vector4& v);

}  // namespace strike
