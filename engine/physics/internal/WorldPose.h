#pragma once
// Position, rotation and scale of a transform composed up its parent chain in one walk.
// Bodies compare these each tick to notice moved transforms, so equality is exact.
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"

namespace strike {

struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};

    Vector3 TransformPoint(const Vector3& p) const {
        return position + rotation * Vector3::Scale(scale, p);
    }
    bool SameAs(const WorldPose& o) const {
        return position.x == o.position.x && position.y == o.position.y &&
               position.z == o.position.z && rotation.x == o.rotation.x &&
               rotation.y == o.rotation.y && rotation.z == o.rotation.z &&
               rotation.w == o.rotation.w && SameScale(o);
    }
    bool SameScale(const WorldPose& o) const {
        return scale.x == o.scale.x && scale.y == o.scale.y && scale.z == o.scale.z;
    }
};

// The pose of `t` relative to `ancestor` (identity when t is the ancestor; world when the
// ancestor is null or not above t).
WorldPose PoseOf(const Transform& t, const Transform* ancestor = nullptr);

}  // namespace strike
