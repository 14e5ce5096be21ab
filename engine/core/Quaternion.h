#pragma once
// Unit quaternion rotations in the world convention (+X right, +Y up, +Z forward), angles in
// degrees. Euler angles apply roll about Z first, then pitch about X, then yaw about Y, so
// Euler(x, y, z) == Euler(0, y, 0) * Euler(x, 0, 0) * Euler(0, 0, z). A positive pitch tips
// the nose down and a positive yaw turns right.
#include <iosfwd>

#include "engine/core/Vector3.h"

namespace strike {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    // Euler angles of this rotation, each in [0, 360). Pitch comes back within 90 degrees of
    // level (so as 0..90 or 270..360); at straight up or down the roll is folded into the yaw.
    Vector3 eulerAngles() const;
    // Unit length copy; identity for a (near) zero quaternion.
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    // Angle in [0, 360] degrees and unit axis; the axis is +X for the identity.
    void ToAngleAxis(float& angle, Vector3& axis) const;

    // a * b applies b first, then a.
    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates a vector.
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t = 2.0f * Vector3::Cross(u, v);
        return v + q.w * t + Vector3::Cross(u, t);
    }
    // Same rotation within float noise; q and -q count as equal.
    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
        const float d = Dot(a, b);
        return (d < 0 ? -d : d) > 1.0f - 1e-6f;
    }

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& angles) { return Euler(angles.x, angles.y, angles.z); }
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // Rotation taking +Z to `forward` with its +Y as close to `up` as possible. A zero forward
    // gives identity; a forward parallel to up turns +Z onto it the shortest way.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    // Shortest rotation turning direction `from` onto `to`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // Spherical interpolation along the shorter arc.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc: cheaper than Slerp, uneven speed.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Angle in degrees (0..180) of the rotation taking a to b.
    static float Angle(const Quaternion& a, const Quaternion& b);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Quaternion Inverse(const Quaternion& q);
    // Turns from towards to by at most maxDegreesDelta; negative turns away.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                    float maxDegreesDelta);
    static Quaternion Normalize(const Quaternion& q);
};

// "(x, y, z, w)" with Mathf::FormatGeneral numbers.
std::ostream& operator<<(std::ostream& out, const Quaternion& q);

}  // namespace strike
