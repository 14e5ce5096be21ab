/*
 * Polls for a released button each frame and lets the name of the object under the ray choose the
 * action, so the panel needs no handlers wired to its buttons.
 */
#include "game/menus/freeCoinsADpromotion.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/menus/MenuRay.h"
#include "game/menus/SoundController.h"

namespace strike {

void freeCoinsADpromotion::Reflect(TypeBuilder<freeCoinsADpromotion>& b) {
    STRIKE_FIELDS(b, uiCamera, MoneyUI, carSelectionMenu, TotalCoinObj, HeroAnimator);
}

void freeCoinsADpromotion::Update() {
    RaycastHit hit;
    if (!Input::GetMouseButtonUp(0) || !MenuRaycast(uiCamera, hit)) return;
    if (SoundController::Static)
        SoundController::Static->swithAudioSources(SoundController::Static->clickSound);
    // The match is exact, so renaming a button object disables it. A hit on another name still
    // clicks and logs but changes nothing.
    const std::string& button = hit.collider->gameObject()->name;
    Log::Info(name() + "    " + button);
    if (button == "NO") {
        if (MoneyUI) MoneyUI->SetActive(true);
        gameObject()->SetActive(false);
        // A zero scale hides the counter without changing its active state.
        if (TotalCoinObj) TotalCoinObj->transform()->SetLocalScale(Vector3::zero());
        if (HeroAnimator) HeroAnimator->SetBool("SelectionBool", false);
    } else if (button == "YES") {
        if (carSelectionMenu) carSelectionMenu->SetActive(true);
        gameObject()->SetActive(false);
    }
}

}  // namespace strike
