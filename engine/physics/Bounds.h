#pragma once
// Axis-aligned box in world space, metres.
#include "engine/core/Vector3.h"

namespace strike {

struct Bounds {
    Vector3 min;
    Vector3 max;

    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
    Vector3 extents() const { return (max - min) * 0.5f; }
    bool Contains(const Vector3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y &&
               p.z <= max.z;
    }
    // The point of the box nearest to p (p itself when inside).
    Vector3 ClosestPoint(const Vector3& p) const { return Vector3::Max(min, Vector3::Min(max, p)); }
    void Encapsulate(const Bounds& other) {
        min = Vector3::Min(min, other.min);
        max = Vector3::Max(max, other.max);
    }
};

}  // namespace strike
