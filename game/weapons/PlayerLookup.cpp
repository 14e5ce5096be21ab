/*
 * Resolves the player from the main camera afresh on each call, so an early null can succeed
 * later.
 */
#include "game/weapons/PlayerLookup.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/player/CameraKick.h"

namespace strike {

GameObject* PlayerFromCamera() {
    Camera* cam = Camera::main();
    CameraKick* kick = cam ? cam->GetComponent<CameraKick>() : nullptr;
    return kick ? kick->playerObj.get() : nullptr;
}

}  // namespace strike
