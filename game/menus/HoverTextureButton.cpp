/*
 * Gives a button its hover look by listening to the pointer events of the nearest Button. Awake
 * hooks up the three listeners, and image picks the one Image that both looks are drawn on.
 */
#include "game/menus/HoverTextureButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace strike {

void HoverTextureButton::Reflect(TypeBuilder<HoverTextureButton>& b) {
    STRIKE_FIELDS(b, normalTex, hoverTex);
}

void HoverTextureButton::Awake() {
    button_ = GetComponentInParent<Button>();
    // Without a Button no listener is added, so nothing here calls OnPress.
    if (!button_) return;
    button_->onPointerEnter.AddListener(*this, [this] { OnPointerEnter(); });
    button_->onPointerExit.AddListener(*this, [this] { OnPointerExit(); });
    button_->onPointerDown.AddListener(*this, [this] { OnPress(); });
}

Image* HoverTextureButton::image() const {
    if (!button_) return GetComponent<Image>();
    return button_->GetComponent<Image>();
}

void HoverTextureButton::OnPointerEnter() {
    // A missing texture leaves the current sprite in place instead of blanking the image.
    if (Image* i = image(); i && hoverTex) i->sprite = hoverTex;
}

void HoverTextureButton::OnPointerExit() {
    if (Image* i = image(); i && normalTex) i->sprite = normalTex;
}

}  // namespace strike
