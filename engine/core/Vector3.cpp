/*
 * Implements the longer Vector3 operations: moving, projecting, measuring angles, smoothing and
 * turning. SlerpUnclamped and RotateTowards split each vector into length and unit direction, get
 * the axis and angle from TurnBetween, rotate with Turn and put the length back on. Vectors too
 * short to have a direction fall back to straight-line movement. Only SmoothDamp carries state
 * between calls, in the caller's currentVelocity.
 */
#include "engine/core/Vector3.h"

#include <ostream>

#include "engine/core/Time.h"

namespace strike {
namespace {

// Serves both as the shortest length that still has a direction and as the smallest sine from
// which TurnBetween takes an axis.
constexpr float kTinyLength = 1e-6f;

// The plane and angle of the turn from unit vector `from` to unit vector `to`: `axis` is a
// unit normal of the plane, perpendicular to `from`. Opposite vectors have no unique plane;
// turning about the axis nearest world up keeps a level direction level.
void TurnBetween(const Vector3& from, const Vector3& to, Vector3& axis, float& radians) {
    axis = Vector3::Cross(from, to);
    const float sine = axis.magnitude();
    const float cosine = Vector3::Dot(from, to);
    // For unit vectors the cross product's length is the sine and the dot product the cosine, so
    // the angle lies in 0..pi.
    radians = std::atan2(sine, cosine);
    if (sine > kTinyLength) {
        axis /= sine;
        return;
    }
    // Reached for nearly equal as well as nearly opposite vectors; the cross product is then too
    // short to give a direction, but Turn still needs a unit axis.
    axis = Vector3::ProjectOnPlane(Vector3::up(), from);
    // When `from` is itself close to vertical, up has almost nothing left in the plane, so right
    // takes its place.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::ProjectOnPlane(Vector3::right(), from);
    axis.Normalize();
}

// Rotates `from` about an axis perpendicular to it.
Vector3 Turn(const Vector3& from, const Vector3& axis, float radians) {
    // Rodrigues' rotation formula without its third term, which is zero only while the axis is
    // perpendicular to `from`.
    return from * std::cos(radians) + Vector3::Cross(axis, from) * std::sin(radians);
}

}  // namespace

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target,
                             float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float sqrDistance = toTarget.sqrMagnitude();
    // Returning the target itself makes arrival exact and keeps a zero distance out of the
    // division. A negative delta moves away without limit.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon) return zero();
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) on (2, 0,
    // 0) gives 6 / 4 = 1.5 times the normal, which is (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqrMag);
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    if (double(from.sqrMagnitude()) * to.sqrMagnitude() < 1e-30) return 0.0f;
    // atan2 of cross and dot keeps precision for small angles, where acos of the dot does not.
    const double cx = double(from.y) * to.z - double(from.z) * to.y;
    const double cy = double(from.z) * to.x - double(from.x) * to.z;
    const double cz = double(from.x) * to.y - double(from.y) * to.x;
    const double dot = double(from.x) * to.x + double(from.y) * to.y + double(from.z) * to.z;
    const double radians = std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), dot);
    return static_cast<float>(radians * (180.0 / 3.14159265358979323846));
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // The axis only picks the sign; the size is still the full angle between the vectors, not the
    // angle seen along the axis.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqrMag = v.sqrMagnitude();
    if (sqrMag <= maxLength * maxLength) return v;
    return v / std::sqrt(sqrMag) * maxLength;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    // The same steps as Vector2::SmoothDamp; keep the two in line when changing either.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 clampedTarget = current - change;

    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 result = clampedTarget + (change + temp) * decay;

    // Past the target when the step ends on the far side of it from where it started.
    if (Dot(target - current, result - target) > 0.0f) {
        result = target;
        currentVelocity = zero();
    }
    return result;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime());
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float magA = a.magnitude();
    const float magB = b.magnitude();
    if (magA < kTinyLength || magB < kTinyLength) return LerpUnclamped(a, b, t);
    const Vector3 from = a / magA;
    Vector3 axis;
    float radians = 0.0f;
    TurnBetween(from, b / magB, axis, radians);
    // Direction turns at an even rate while length changes linearly: (2, 0, 0) to (0, 4, 0) at t =
    // 0.5 turns 45 degrees with length 3, about (2.12, 2.12, 0). A t outside 0..1 keeps turning
    // beyond the ends.
    return Turn(from, axis, radians * t) * (magA + (magB - magA) * t);
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxDegreesDelta,
                               float maxMagnitudeDelta) {
    const float magA = current.magnitude();
    const float magB = target.magnitude();
    if (magA < kTinyLength || magB < kTinyLength)
        return MoveTowards(current, target, maxMagnitudeDelta);
    const Vector3 from = current / magA;
    const Vector3 to = target / magB;
    // Length and direction move separately, so one may reach the target before the other.
    const float length = Mathf::MoveTowards(magA, magB, maxMagnitudeDelta);

    Vector3 axis;
    float radians = 0.0f;
    TurnBetween(from, to, axis, radians);
    const float step = maxDegreesDelta * Mathf::Deg2Rad;
    // Covers an angle of 0 too, and returns the target direction itself, free of rounding from
    // Turn.
    if (step >= radians) return to * length;
    // A negative step turns away from the target, and the lower limit stops it at the opposite
    // direction: 90 degrees apart with a step of -120 turns only -90.
    return Turn(from, axis, Mathf::Max(step, radians - Mathf::PI)) * length;
}

std::ostream& operator<<(std::ostream& out, const Vector3& v) {
    return out << '(' << Mathf::FormatGeneral(v.x) << ", " << Mathf::FormatGeneral(v.y) << ", "
               << Mathf::FormatGeneral(v.z) << ')';
}

}  // namespace strike
