#pragma once
// A push button. A finger that comes down on it holds it until it lifts: sliding off shows
// the normal look again, sliding back the pressed look; lifting on the button is a click,
// lifting elsewhere is not. Several fingers may hold one button; it looks pressed while any
// of them is on it.
//
// Events (fired after the look changed): onPointerDown as a finger comes down,
// onPointerUp as it lifts or is cancelled, then onClick when it lifted on the button;
// onPointerEnter and onPointerExit as the pointer comes over it and leaves (see Selectable).
// Scene data binds them as onClickTargets / onClickMethods, onPointerDownTargets / ...,
// onPointerUpTargets / ..., onPointerEnterTargets / ... and onPointerExitTargets / ... (see
// UIEvent).
//
// Looks: ColorTint tints targetGraphic by normalColor / pressedColor / disabledColor;
// SpriteSwap shows pressedSprite on the target image while pressed.
#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/data/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace strike {

enum class ButtonTransition { None, ColorTint, SpriteSwap };

template <>
struct EnumNames<ButtonTransition> {
    static EnumTable Get() { return {{"None", 0}, {"ColorTint", 1}, {"SpriteSwap", 2}}; }
};

class Button : public Selectable {
    STRIKE_TYPE(Button, Selectable)
    static void Reflect(TypeBuilder<Button>& b);

    UIEvent<> onClick;
    UIEvent<> onPointerDown;
    UIEvent<> onPointerUp;
    UIEvent<> onPointerEnter;
    UIEvent<> onPointerExit;

    ButtonTransition transition = ButtonTransition::ColorTint;
    Ref<Graphic> targetGraphic;  // empty: the first graphic on this object
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Asset<Texture> pressedSprite;

    // A finger holds the button and is on it.
    bool isPressed() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& ev) override;
    void OnPointerMove(const PointerEvent& ev) override;
    void OnPointerUp(const PointerEvent& ev) override;
    void OnPointerEnter() override { onPointerEnter.Invoke(); }
    void OnPointerExit() override { onPointerExit.Invoke(); }

  protected:
    void OnInteractableChanged() override { ApplyLook(); }

  private:
    struct HeldFinger {
        int id;
        bool over;
    };
    Graphic* target() const;
    void ApplyLook();

    std::vector<HeldFinger> fingers_;
};

}  // namespace strike
