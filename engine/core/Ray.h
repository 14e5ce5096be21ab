#pragma once
// A half-line: origin and unit direction.
#include "engine/core/Vector3.h"

namespace strike {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    constexpr Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace strike
