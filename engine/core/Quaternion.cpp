#include "engine/core/Quaternion.h"

#include <cmath>
#include <ostream>

namespace strike {
namespace {

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

// Wraps degrees into [0, 360); the final check catches -tiny + 360 rounding to 360.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    float result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

// A unit vector perpendicular to unit `v`, the one nearest world up when there is a choice,
// so a half turn of a level direction stays level.
Vector3 Perpendicular(const Vector3& v) {
    Vector3 axis = Vector3::ProjectOnPlane(Vector3::up(), v);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::ProjectOnPlane(Vector3::right(), v);
    return axis.normalized();
}

Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    // Columns of the rotation matrix are the rotated axes; m[row][column] below.
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Divide by the largest diagonal term to stay well conditioned.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    const double hx = x * kDeg2Rad * 0.5, hy = y * kDeg2Rad * 0.5, hz = z * kDeg2Rad * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // yaw * pitch * roll, multiplied out.
    return {static_cast<float>(sx * cy * cz + cx * sy * sz),
            static_cast<float>(cx * sy * cz - sx * cy * sz),
            static_cast<float>(cx * cy * sz - sx * sy * cz),
            static_cast<float>(cx * cy * cz + sx * sy * sz)};
}

Vector3 Quaternion::eulerAngles() const {
    // Half-angle sums and differences come straight out of the components, which stays
    // accurate near straight up/down where matrix-based extraction falls apart:
    //   w + x = (cos p + sin p) cos(yaw - roll),  y - z = (cos p + sin p) sin(yaw - roll)
    //   w - x = (cos p - sin p) cos(yaw + roll),  y + z = (cos p - sin p) sin(yaw + roll)
    // with p half the pitch and yaw/roll also halved.
    const double qx = x, qy = y, qz = z, qw = w;
    const double plus = std::hypot(qw + qx, qy - qz);
    const double minus = std::hypot(qw - qx, qy + qz);
    const double pitch = 2.0 * std::atan2(plus, minus) - 3.14159265358979323846 / 2.0;

    double difference = std::atan2(qy - qz, qw + qx);
    double sum = std::atan2(qy + qz, qw - qx);
    // Straight up or down only yaw - roll (or yaw + roll) is defined; put it all in yaw.
    const double lockLimit = 1e-6 * (plus + minus);
    if (minus < lockLimit) sum = difference;
    if (plus < lockLimit) difference = sum;

    return {WrapDegrees(pitch * kRad2Deg), WrapDegrees((sum + difference) * kRad2Deg),
            WrapDegrees((sum - difference) * kRad2Deg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = normalized();
    const float sine = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    angle = 2.0f * std::atan2(sine, q.w) * Mathf::Rad2Deg;
    axis = sine > 1e-7f ? Vector3{q.x / sine, q.y / sine, q.z / sine} : Vector3::right();
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    const double half = angle * kDeg2Rad * 0.5;
    const float s = static_cast<float>(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
    r.Normalize();
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    const float d = Vector3::Dot(a, b);
    if (d + 1.0f < 1e-6f) {
        const Vector3 axis = Perpendicular(a);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // (a x b, 1 + a.b) is the wanted rotation scaled by 2 cos(angle / 2); normalising leaves
    // the half-angle sine and cosine without any trigonometry.
    const Vector3 c = Vector3::Cross(a, b);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    double dot = Dot(a, b);
    double sign = 1.0;
    if (dot < 0.0) {
        dot = -dot;
        sign = -1.0;
    }
    double wa = 1.0 - t, wb = t;
    // Nearly equal rotations: sin(theta) vanishes, and linear blending is exact enough.
    if (dot < 0.9999) {
        const double theta = std::acos(dot);
        const double s = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    wb *= sign;
    return Normalize(
        {static_cast<float>(a.x * wa + b.x * wb), static_cast<float>(a.y * wa + b.y * wb),
         static_cast<float>(a.z * wa + b.z * wb), static_cast<float>(a.w * wa + b.w * wb)});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const float wa = 1.0f - t;
    const float wb = Dot(a, b) < 0.0f ? -t : t;
    return Normalize(
        {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // From the relative rotation, via atan2 rather than acos(dot) so small angles keep their
    // precision.
    const Quaternion r = Inverse(a) * b;
    const double sine = std::sqrt(double(r.x) * r.x + double(r.y) * r.y + double(r.z) * r.z);
    return static_cast<float>(2.0 * std::atan2(sine, std::fabs(double(r.w))) * kRad2Deg);
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float n = Dot(q, q);
    if (n < 1e-12f) return identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float mag = std::sqrt(Dot(q, q));
    if (mag < 1e-6f) return identity();
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

std::ostream& operator<<(std::ostream& out, const Quaternion& q) {
    return out << '(' << Mathf::FormatGeneral(q.x) << ", " << Mathf::FormatGeneral(q.y) << ", "
               << Mathf::FormatGeneral(q.z) << ", " << Mathf::FormatGeneral(q.w) << ')';
}

}  // namespace strike
