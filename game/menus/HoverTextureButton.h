#pragma once
// A canvas button that shows hoverTex while the pointer is over it and normalTex once it
// leaves, on the image of its Button (on its own object or the nearest parent), and acts when
// a finger comes down on it. The look and the press come from that Button's events.
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/data/Texture.h"

namespace strike {

class Button;
class Image;

class HoverTextureButton : public Behaviour {
    STRIKE_TYPE(HoverTextureButton, Behaviour)
    static void Reflect(TypeBuilder<HoverTextureButton>& b);

    Asset<Texture> normalTex;
    Asset<Texture> hoverTex;

    void OnPointerEnter();
    void OnPointerExit();
    virtual void OnPress() = 0;

    void Awake() override;

  protected:
    HoverTextureButton() = default;
    // The image the textures go on; null without one.
    Image* image() const;

  private:
    Ref<Button> button_;
};

}  // namespace strike
