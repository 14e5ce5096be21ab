/*
 * Passes damage dealt to this object on to the player's FPSPlayer, unchanged. ApplyDamage does
 * nothing while that reference is empty, so Start has to run first.
 */
#include "game/player/LeanColliderDamage.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/player/CameraKick.h"
#include "game/player/FPSPlayer.h"

namespace strike {

void LeanColliderDamage::Reflect(TypeBuilder<LeanColliderDamage>& b) {
    STRIKE_FIELDS(b, FPSPlayerComponent).Method("ApplyDamage", &LeanColliderDamage::ApplyDamage);
}

void LeanColliderDamage::Start() {
    Camera* cam = Camera::main();
    CameraKick* kick = cam ? cam->GetComponent<CameraKick>() : nullptr;
    // A missing camera, CameraKick or player object leaves the reference as it was.
    if (kick && kick->playerObj) FPSPlayerComponent = kick->playerObj->GetComponent<FPSPlayer>();
}

void LeanColliderDamage::ApplyDamage(float damage) {
    if (FPSPlayerComponent) FPSPlayerComponent->ApplyDamage(damage);
}

}  // namespace strike
