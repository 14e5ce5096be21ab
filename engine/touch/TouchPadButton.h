#pragma once
// An on-screen button for play (fire, jump, reload): a disc (or a sprite) with a label,
// pressed while any finger that came down on it stays down, wherever that finger moves.
// Several fingers may hold it; it is released when the last of them lifts, is cancelled, or
// the button is disabled (hiding the controls releases what they held).
//
// Events, fired in the frame's interface phase after isPressed() changed: onPress
// as the first finger comes down, onRelease as the last one goes. Scene data binds them as
// onPressTargets / onPressMethods and onReleaseTargets / onReleaseMethods (see UIEvent).
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/data/Texture.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace strike {

class TouchPadButton : public Selectable {
    STRIKE_TYPE(TouchPadButton, Selectable)
    static void Reflect(TypeBuilder<TouchPadButton>& b);

    UIEvent<> onPress;
    UIEvent<> onRelease;

    std::string label;
    int fontSize = 20;  // canvas units, > 0
    Color labelColor = Color::white();
    Asset<Texture> sprite;  // drawn over the rect in place of the disc
    Color normalColor{1, 1, 1, 0.35f};
    Color pressedColor{1, 1, 1, 0.7f};

    bool isPressed() const { return !fingers_.empty(); }

    void Awake() override;
    void Draw(UIDrawList& list, const UIFrame& frame) override;
    void OnPointerDown(const PointerEvent& ev) override;
    void OnPointerUp(const PointerEvent& ev) override;

  private:
    std::vector<int> fingers_;
};

}  // namespace strike
