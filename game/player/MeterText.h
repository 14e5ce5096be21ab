#pragma once
// A meter display that writes its own label, "Caption : value", whenever its value changes.
#include <string_view>

#include "game/player/StatusText.h"

namespace strike {

class MeterText : public StatusText {
    STRIKE_TYPE(MeterText, StatusText)

  protected:
    static constexpr float kNothingShown = -512;

    MeterText() = default;
    // Label in textColor at the display's font size.
    void SetUpLabel() const;
    // Rewrites the label when value differs from the last one shown.
    void ShowOnChange(std::string_view caption, float value, float& lastShown) const;
};

}  // namespace strike
