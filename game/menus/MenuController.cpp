/*
 * The tag lookup runs once, in Start; when it finds nothing, fadein stays null and nothing is
 * destroyed.
 */
#include "game/menus/MenuController.h"

#include "engine/core/GameObject.h"

namespace strike {

void MenuController::Reflect(TypeBuilder<MenuController>& b) {
    STRIKE_FIELDS(b, fadein);
}

void MenuController::Start() {
    fadein = GameObject::FindWithTag("fadein");
    if (fadein) Object::Destroy(fadein.get());
}

}  // namespace strike
