/*
 * Sets up a meter's label and rewrites its text only on a change, using the caller's lastShown as
 * the memory.
 */
#include "game/player/MeterText.h"

#include <string>

#include "engine/ui/Text.h"

namespace strike {

void MeterText::SetUpLabel() const {
    if (Text* t = label()) t->color = textColor;
    ApplyFontSize();
}

void MeterText::ShowOnChange(std::string_view caption, float value, float& lastShown) const {
    if (value == lastShown) return;
    // Updated even when there is no label, so a label added later stays unwritten until the value
    // changes again.
    lastShown = value;
    if (Text* t = label()) t->text = std::string(caption) + " : " + Mathf::FormatGeneral(value);
}

}  // namespace strike
