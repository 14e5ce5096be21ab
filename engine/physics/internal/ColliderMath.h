#pragma once
// Shape arithmetic shared by the colliders and the world: checking data, applying the
// object's scale, bounds and volumes. No Bullet here, so the components can use it.
#include <string_view>

#include "engine/core/ValueRange.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/WorldPose.h"

namespace strike {

// A collider's shape with the object's scale applied: what the simulation builds.
struct ScaledShape {
    ColliderGeometry::Kind kind = ColliderGeometry::Kind::Box;
    Vector3 halfExtents;   // box
    float radius = 0;      // sphere, capsule
    float halfLength = 0;  // capsule: half the distance between the cap centres
    int axis = 1;
    bool upright = false;  // keeps world up whatever the object's rotation
};

// Replaces values scene data may get wrong (negative or non-finite sizes, a bad axis) with
// usable ones, logging one warning per fix that names `owner` (silently when it is empty).
void SanitizeGeometry(ColliderGeometry& g, std::string_view owner);
ScaledShape ScaleShape(const ColliderGeometry& g, const Vector3& scale);
// World bounds of a shape centred at `center` and turned by `rotation`.
Bounds ShapeBounds(const ScaledShape& s, const Vector3& center, const Quaternion& rotation);
float ShapeVolume(const ScaledShape& s);
// The bounds of physics settings. The components register them with their fields, so scene
// data outside them is reported where it is loaded, and repair with them at run time.
inline constexpr ValueRange kPositiveLength = ValueRange::Positive();
inline constexpr ValueRange kZeroOrMore = ValueRange::AtLeast(0);
inline constexpr ValueRange kAxisIndex = ValueRange::Between(0, 2);  // X, Y or Z

bool IsFinite(const Vector3& v);
bool IsPositiveLength(float v);
// Keeps a setting scene data gave when `valid`; otherwise logs "`owner`: `problem`; using
// `fallback`" and puts the fallback in its place.
void ReplaceIfBad(float& value, bool valid, float fallback, std::string_view owner,
                  std::string_view problem);

}  // namespace strike
