/*
 * Looks the label up on each call instead of caching it, and sizes its font from the current
 * screen height.
 */
#include "game/player/StatusText.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Text.h"

namespace strike {

void StatusText::Reflect(TypeBuilder<StatusText>& b) {
    STRIKE_FIELDS(b, textColor, horizontalOffset, verticalOffset, fontScale);
}

Text* StatusText::label() const {
    return GetComponent<Text>();
}

void StatusText::ApplyFontSize() const {
    // At a height of 1080 the default scale gives 34.56, rounded to 35.
    if (Text* t = label())
        t->fontSize = Mathf::Max(1, Mathf::RoundToInt(fontScale * float(Screen::height())));
}

}  // namespace strike
