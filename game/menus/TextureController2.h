#pragma once
// A link button: hoverTex while the pointer is over it, normalTex once it leaves, and a press
// opens loadURL in the browser.
#include <string>

#include "game/menus/HoverTextureButton.h"

namespace strike {

class TextureController2 : public HoverTextureButton {
    STRIKE_TYPE(TextureController2, HoverTextureButton)
    static void Reflect(TypeBuilder<TextureController2>& b);

    std::string loadURL;

    void OnPress() override;
};

}  // namespace strike
