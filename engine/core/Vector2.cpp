/*
 * Implements the Vector2 operations that need square roots, trigonometry or frame time. They keep
 * no state of their own: SmoothDamp carries its motion from call to call in the caller's
 * currentVelocity, so each moving value needs its own velocity variable.
 */
#include "engine/core/Vector2.h"

#include <ostream>

#include "engine/core/Time.h"

namespace strike {

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target,
                             float maxDistanceDelta) {
    const Vector2 toTarget = target - current;
    const float sqrDistance = toTarget.sqrMagnitude();
    // Equal points must leave here, before the division by the distance. A negative delta skips
    // the squared test, which would lose its sign, and moves away from the target: from (0, 0)
    // towards (3, 4), 2 gives (1.2, 1.6) and -2 gives (-1.2, -1.6).
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    const float sqrMag = v.sqrMagnitude();
    if (sqrMag <= maxLength * maxLength) return v;
    return v / std::sqrt(sqrMag) * maxLength;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    // atan2 of cross and dot keeps precision for small angles, where acos of the dot does not.
    const double cross = double(from.x) * to.y - double(from.y) * to.x;
    const double dot = double(from.x) * to.x + double(from.y) * to.y;
    // Near-zero vectors have no usable direction. The product is taken in double because in float
    // two tiny squares could underflow to 0.
    if (double(from.sqrMagnitude()) * to.sqrMagnitude() < 1e-30) return 0.0f;
    return static_cast<float>(std::atan2(std::fabs(cross), dot)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // The cross product is positive for a counter-clockwise turn: (1, 0) to (0, 1) gives 90. For
    // exactly opposite vectors it is 0, so the sign of the 180 is whatever Mathf::Sign returns for
    // 0.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) for a critically damped spring: x = 1 gives 1 / 2.715 = 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    // Shortening the lag is what limits the speed; the step then aims at clampedTarget, while the
    // overshoot test below uses the real target.
    const Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector2 clampedTarget = current - change;

    // Must be computed from the old velocity, before the next line overwrites it.
    const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector2 result = clampedTarget + (change + temp) * decay;

    // Past the target when the step ends on the far side of it from where it started.
    if (Dot(target - current, result - target) > 0.0f) {
        result = target;
        currentVelocity = zero();
    }
    return result;
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime());
}

std::ostream& operator<<(std::ostream& out, const Vector2& v) {
    return out << '(' << Mathf::FormatGeneral(v.x) << ", " << Mathf::FormatGeneral(v.y) << ')';
}

}  // namespace strike
