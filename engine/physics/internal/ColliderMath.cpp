/*
 * Takes collider data from raw settings to the sizes, bounds and volume of the scaled shape.
 * SanitizeGeometry repairs the geometry in place, ScaleShape applies the object's scale, and
 * ShapeBounds and ShapeVolume work on that result. ScaleShape does no checks of its own, so data
 * that may be bad has to be sanitized first. The functions share no state and depend only on their
 * arguments.
 */
#include "engine/physics/internal/ColliderMath.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace strike {
namespace {
void Warn(std::string_view owner, std::string_view what) {
    if (!owner.empty()) Log::Warning(std::string(owner) + ": " + std::string(what));
}

// A mirrored object has negative scale components; without the absolute value they would give
// negative sizes.
Vector3 AbsScale(const Vector3& s) {
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}
}  // namespace

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsPositiveLength(float v) {
    return kPositiveLength.Contains(v);
}

void ReplaceIfBad(float& value, bool valid, float fallback, std::string_view owner,
                  std::string_view problem) {
    if (valid) return;
    Warn(owner, std::string(problem) + "; using " + Mathf::FormatGeneral(fallback));
    value = fallback;
}

void SanitizeGeometry(ColliderGeometry& g, std::string_view owner) {
    // One bad component resets the whole centre, unlike box sizes, which are repaired axis by
    // axis.
    if (!IsFinite(g.center)) {
        Warn(owner, "collider center is not a finite vector; using (0, 0, 0)");
        g.center = Vector3::zero();
    }
    switch (g.kind) {
        case ColliderGeometry::Kind::Box:
            // A size of (2, -1, NaN) becomes (2, 1, 1), with one warning for each repaired axis.
            for (int i = 0; i < 3; ++i)
                if (!IsPositiveLength(g.size[i])) {
                    Warn(owner, "box size must be positive and finite; using 1 for that axis");
                    g.size[i] = 1;
                }
            break;
        case ColliderGeometry::Kind::Capsule:
            if (!IsPositiveLength(g.height)) {
                Warn(owner, "capsule height must be positive and finite; using 2");
                g.height = 2;
            }
            // ScaleShape and ShapeBounds use the axis as a vector index, so a value outside 0 to 2
            // must not get past here.
            if (!kAxisIndex.Contains(g.axis)) {
                Warn(owner, "capsule direction must be 0, 1 or 2; using 1 (Y)");
                g.axis = 1;
            }
            // A capsule has a radius too, so it shares the sphere's check.
            [[fallthrough]];
        case ColliderGeometry::Kind::Sphere:
            if (!IsPositiveLength(g.radius)) {
                Warn(owner, "collider radius must be positive and finite; using 0.5");
                g.radius = 0.5f;
            }
            break;
    }
}

ScaledShape ScaleShape(const ColliderGeometry& g, const Vector3& scale) {
    const Vector3 s = AbsScale(scale);
    ScaledShape out;
    out.kind = g.kind;
    out.axis = g.axis;
    out.upright = g.upright;
    switch (g.kind) {
        case ColliderGeometry::Kind::Box:
            out.halfExtents = Vector3::Scale(s, g.size) * 0.5f;
            break;
        case ColliderGeometry::Kind::Sphere:
            out.radius = g.radius * Mathf::Max({s.x, s.y, s.z});
            break;
        case ColliderGeometry::Kind::Capsule: {
            const int a = g.axis;
            // The two indices are the axes across the capsule: for axis 1 they are 2 and 0. The
            // larger scale wins, so the cross-section stays round.
            out.radius = g.radius * Mathf::Max(s[(a + 1) % 3], s[(a + 2) % 3]);
            // The height includes both caps: height 2 and radius 0.5 at scale 1 give 1 - 0.5 =
            // 0.5. When the radius exceeds half the height the clamp leaves 0, a plain sphere that
            // keeps its full radius.
            out.halfLength = Mathf::Max(0.0f, g.height * s[a] * 0.5f - out.radius);
            break;
        }
    }
    return out;
}

// The upright flag is not read here, so the caller has to pass the rotation the shape really has.
Bounds ShapeBounds(const ScaledShape& s, const Vector3& center, const Quaternion& rotation) {
    Vector3 extent;
    switch (s.kind) {
        case ColliderGeometry::Kind::Box: {
            // Each world axis takes the absolute projection of the three box half axes.
            const Vector3 ax = rotation * Vector3(s.halfExtents.x, 0, 0);
            const Vector3 ay = rotation * Vector3(0, s.halfExtents.y, 0);
            const Vector3 az = rotation * Vector3(0, 0, s.halfExtents.z);
            // A box with half extents of 1 turned 45 degrees about Y gets an X extent of about
            // 0.707 + 0 + 0.707 = 1.414.
            for (int i = 0; i < 3; ++i)
                extent[i] = std::fabs(ax[i]) + std::fabs(ay[i]) + std::fabs(az[i]);
            break;
        }
        case ColliderGeometry::Kind::Sphere:
            extent = Vector3(s.radius, s.radius, s.radius);
            break;
        // Only the segment between the cap centres turns; the radius is then added on every axis.
        // A half length of 1 turned onto X with radius 0.5 gives (1.5, 0.5, 0.5).
        case ColliderGeometry::Kind::Capsule: {
            Vector3 axis;
            axis[s.axis] = s.halfLength;
            const Vector3 half = rotation * axis;
            extent = Vector3(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)) +
                     Vector3(s.radius, s.radius, s.radius);
            break;
        }
    }
    return {center - extent, center + extent};
}

float ShapeVolume(const ScaledShape& s) {
    const float sphere = 4.0f / 3.0f * Mathf::PI * s.radius * s.radius * s.radius;
    switch (s.kind) {
        case ColliderGeometry::Kind::Box:
            return 8 * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
        case ColliderGeometry::Kind::Sphere:
            return sphere;
        case ColliderGeometry::Kind::Capsule:
            // The two caps make one whole sphere, and the cylinder between them is 2 * halfLength
            // long. Radius 0.5 and half length 0.5 give about 0.524 + 0.785 = 1.309.
            return sphere + Mathf::PI * s.radius * s.radius * 2 * s.halfLength;
    }
    return 0;
}

}  // namespace strike
