/*
 * Turns presses into a single pending wait that ends by starting the level map's loading screen.
 * Both press paths end in jump, either directly or through the CheckTouch callback.
 */
#include "game/core/JumpScene.h"

#include "engine/core/GameObject.h"
#include "game/ads/AndroidTool.h"
#include "game/core/LoadingComponent.h"
#include "game/menus/CheckTouch.h"
#include "game/menus/MapLevel.h"

namespace strike {
namespace {
constexpr const char* kWaitForLevel = "WaitForLevel";
}

void JumpScene::Reflect(TypeBuilder<JumpScene>& b) {
    b.Method("onClickJumpBtn", &JumpScene::onClickJumpBtn).Method("jump", &JumpScene::jump);
}

void JumpScene::onClickJumpBtn() {
    if (AndroidTool::single().ShieldAddress)
        jump();
    else
        CheckTouch::Show(AdCallBack(*this, [this] { jump(); }));
}

void JumpScene::jump() {
    // A second press waits in place of the first, so one tap starts one load.
    StopCoroutine(kWaitForLevel);
    // Started under the same name that StopCoroutine uses, which is how a later press finds and
    // replaces this wait.
    StartCoroutine(WaitForLevel(), kWaitForLevel);
}

Routine JumpScene::WaitForLevel() {
    while (!MapLevel::isGetLevelName) co_await NextFrame();
    if (GameObject* map = GameObject::Find(kLevelsMap))
        if (LoadingComponent* loading = map->GetComponent<LoadingComponent>()) loading->Jump();
    // Cleared even when the map or its component is not found, so the next press waits for a new
    // level choice.
    MapLevel::isGetLevelName = false;
}

}  // namespace strike
