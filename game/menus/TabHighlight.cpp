/*
 * Compares the class-wide texturestate with tab() every frame, so a tab change needs no call to
 * the highlights.
 */
#include "game/menus/TabHighlight.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/menus/TextureController.h"

namespace strike {

void TabHighlight::Reflect(TypeBuilder<TabHighlight>& b) {
    STRIKE_FIELDS(b, activetexture, normaltexture);
}

void TabHighlight::Update() {
    if (Image* image = GetComponent<Image>())
        image->sprite = TextureController::texturestate == tab() ? activetexture : normaltexture;
}

}  // namespace strike
