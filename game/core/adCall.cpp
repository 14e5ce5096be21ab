/*
 * Registers two handlers by name: one loads the menu scene by build position, the other passes the
 * quit request to AndroidTool.
 */
#include "game/core/adCall.h"

#include "engine/core/SceneManager.h"
#include "game/ads/AndroidTool.h"
#include "game/core/BuildList.h"

namespace strike {

void adCall::Reflect(TypeBuilder<adCall>& b) {
    b.Method("LoadMenu", &adCall::LoadMenu).Method("Quit", &adCall::Quit);
}

void adCall::LoadMenu() {
    SceneManager::LoadScene(kMenuBuildPosition);
}

void adCall::Quit() {
    AndroidTool::single().QuitGame();
}

}  // namespace strike
