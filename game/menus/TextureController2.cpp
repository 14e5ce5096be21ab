/*
 * A press passes the reflected loadURL field to Application::OpenURL as it stands.
 */
#include "game/menus/TextureController2.h"

#include "engine/input/Application.h"

namespace strike {

void TextureController2::Reflect(TypeBuilder<TextureController2>& b) {
    STRIKE_FIELDS(b, loadURL);
}

void TextureController2::OnPress() {
    Application::OpenURL(loadURL);
}

}  // namespace strike
