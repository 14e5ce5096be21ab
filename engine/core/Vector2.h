/*
 * A value type of two floats whose arithmetic is built on the compound operators, with most of it
 * constexpr and inline. Lengths, angles and smoothing follow float rules: nothing here throws, and
 * apart from the index asserts bad input is not reported. Equality is approximate, which matters
 * wherever vectors are compared or used as keys.
 */
#pragma once
// 2D vector for screen, UI and ground-plane maths: +X right, +Y up. Converts implicitly to and
// from Vector3 (z dropped, or z = 0); the conversions live in Vector3.h.
#include <cassert>
#include <cmath>
#include <iosfwd>

#include "engine/core/Mathf.h"

namespace strike {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 right() { return {1, 0}; }
    static constexpr Vector2 left() { return {-1, 0}; }

    constexpr float operator[](int i) const {
        // With asserts compiled out, an index other than 0 reads y.
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Enough for comparing lengths, without the square root; compare it with a squared limit, as
    // ClampMagnitude does.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Unit vector in the same direction; zero for vectors shorter than 1e-5.
    Vector2 normalized() const {
        const float mag = magnitude();
        // The cutoff also avoids dividing by zero, so callers may normalize a zero vector but must
        // expect zero back instead of a unit vector.
        return mag > 1e-5f ? Vector2{x / mag, y / mag} : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Not guarded: dividing by 0 gives infinities or NaN, so callers such as MoveTowards rule out
    // a zero length first.
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    // The left operand is taken by value, so the compound operator changes a copy and the caller's
    // vector stays as it was.
    friend constexpr Vector2 operator+(Vector2 a, const Vector2& b) { return a += b; }
    friend constexpr Vector2 operator-(Vector2 a, const Vector2& b) { return a -= b; }
    friend constexpr Vector2 operator-(const Vector2& v) { return {-v.x, -v.y}; }
    friend constexpr Vector2 operator*(Vector2 v, float s) { return v *= s; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return v *= s; }
    friend constexpr Vector2 operator/(Vector2 v, float s) { return v /= s; }
    // Approximate: equal when closer than 1e-5.
    friend constexpr bool operator==(const Vector2& a, const Vector2& b) {
        // 1e-10 is 1e-5 squared. The relation is not transitive: x values 0, 0.000008 and 0.000016
        // are equal in neighbouring pairs, but the first and last are not. A NaN component makes a
        // vector unequal even to itself.
        return (a - b).sqrMagnitude() < 1e-10f;
    }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    // t is limited to 0..1, so the result stays between a and b; use LerpUnclamped to go past
    // either end.
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        // At t = 1 rounding may leave the result slightly off b, so don't rely on it being
        // bit-exact.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target,
                               float maxDistanceDelta);
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    // Unsigned angle in degrees, 0..180.
    static float Angle(const Vector2& from, const Vector2& to);
    // Angle in degrees, positive counter-clockwise (from +X towards +Y).
    static float SignedAngle(const Vector2& from, const Vector2& to);
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) {
        return {a.x * b.x, a.y * b.y};
    }
    // Works per component, so the result may be neither input: (1, 4) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // v turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // The normal must have unit length, or the bounce is scaled wrongly. Direction (1, -1) on
    // normal (0, 1) has dot -1, so (0, -2) is subtracted and the result is (1, 1).
    static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        return direction - 2.0f * Dot(normal, direction) * normal;
    }
    // Mathf::SmoothDamp for vectors; limits and the overshoot guard act on the whole vector.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target,
                              Vector2& currentVelocity, float smoothTime, float maxSpeed,
                              float deltaTime);
    // Steps by Time::deltaTime(), so it suits one call per frame. The infinite default speed makes
    // ClampMagnitude return its input before it multiplies by the limit.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target,
                              Vector2& currentVelocity, float smoothTime,
                              float maxSpeed = Mathf::Infinity);
};

// "(x, y)" with Mathf::FormatGeneral numbers.
std::ostream& operator<<(std::ostream& out, const Vector2& v);

}  // namespace strike
