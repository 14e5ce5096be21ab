#pragma once
// What every player status display has: a colour, a place on the screen and a font size as a
// fraction of the screen height. Only the font size is applied; the heads-up display places
// the numbers itself. The display's label is the Text element on the same object.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace strike {

class Text;

class StatusText : public Behaviour {
    STRIKE_TYPE(StatusText, Behaviour)
    static void Reflect(TypeBuilder<StatusText>& b);

    Color textColor = Color::white();
    float horizontalOffset = 0.0425f;  // fractions of the screen, not used for placement
    float verticalOffset = 0.075f;
    float fontScale = 0.032f;  // font size / screen height

    // The Text element on this object, or null.
    Text* label() const;

  protected:
    StatusText() = default;
    // Gives the label the font size fontScale × screen height (rounded, at least 1).
    void ApplyFontSize() const;
};

}  // namespace strike
