/*
 * Folds local poses from the transform upwards, applying each parent's scale, then rotation, then
 * translation, and stops at the given ancestor or past the root.
 */
#include "engine/physics/internal/WorldPose.h"

namespace strike {

WorldPose PoseOf(const Transform& t, const Transform* ancestor) {
    WorldPose p;
    for (const Transform* a = &t; a && a != ancestor; a = a->parent()) {
        p.position =
            a->localPosition() + a->localRotation() * Vector3::Scale(a->localScale(), p.position);
        p.rotation = a->localRotation() * p.rotation;
        p.scale = Vector3::Scale(a->localScale(), p.scale);
    }
    return p;
}

}  // namespace strike
