/*
 * Measures eye height as a world Y difference. With a standing height of 2, a rising player counts
 * as standing from 1.7 upwards.
 */
#include "game/weapons/EyeHeight.h"

#include "engine/core/Transform.h"
#include "game/player/FPSRigidBodyWalker.h"

namespace strike {

float EyeHeight(const FPSRigidBodyWalker& walker) {
    if (!walker.mainCamTransform || !walker.myTransform) return walker.midPos;
    return walker.mainCamTransform->position().y - walker.myTransform->position().y;
}

bool AtStandingHeight(const FPSRigidBodyWalker& walker) {
    return !walker.crouched && EyeHeight(walker) >= 0.85f * walker.standingCamHeight;
}

}  // namespace strike
