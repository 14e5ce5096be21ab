#pragma once
// 3D vector in world space: +X right, +Y up, +Z forward (left-handed). Angles in degrees.
#include <cassert>
#include <cmath>
#include <iosfwd>

#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"

namespace strike {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // 2D code lives in the XY plane: z = 0 going up, z dropped coming back.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0) {}
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Unit vector in the same direction; zero for vectors shorter than 1e-5.
    Vector3 normalized() const {
        const float mag = magnitude();
        return mag > 1e-5f ? Vector3{x / mag, y / mag, z / mag} : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    friend constexpr Vector3 operator+(Vector3 a, const Vector3& b) { return a += b; }
    friend constexpr Vector3 operator-(Vector3 a, const Vector3& b) { return a -= b; }
    friend constexpr Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vector3 operator*(Vector3 v, float s) { return v *= s; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return v *= s; }
    friend constexpr Vector3 operator/(Vector3 v, float s) { return v /= s; }
    // Approximate: equal when closer than 1e-5.
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) {
        return (a - b).sqrMagnitude() < 1e-10f;
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Cross(right, up) = forward, Cross(up, forward) = right.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target,
                               float maxDistanceDelta);
    // Component of v along onNormal (which need not be unit); zero for a zero normal.
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        return v - Project(v, planeNormal);
    }
    // Unsigned angle in degrees, 0..180; 0 when either vector is zero.
    static float Angle(const Vector3& from, const Vector3& to);
    // Angle in degrees, signed by which side of `axis` the turn from `from` to `to` is on.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        return direction - 2.0f * Dot(normal, direction) * normal;
    }
    // Mathf::SmoothDamp for vectors; limits and the overshoot guard act on the whole vector.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target,
                              Vector3& currentVelocity, float smoothTime, float maxSpeed,
                              float deltaTime);
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target,
                              Vector3& currentVelocity, float smoothTime,
                              float maxSpeed = Mathf::Infinity);
    // Treats a and b as directions: the direction turns by t of the angle between them while
    // the length goes linearly from |a| to |b|.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Turns current's direction towards target's by at most maxDegreesDelta (degrees, unlike
    // some engines' radians; negative turns away, up to opposite) and moves its length
    // towards target's by at most maxMagnitudeDelta.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target,
                                 float maxDegreesDelta, float maxMagnitudeDelta);
};

// "(x, y, z)" with Mathf::FormatGeneral numbers.
std::ostream& operator<<(std::ostream& out, const Vector3& v);

}  // namespace strike
