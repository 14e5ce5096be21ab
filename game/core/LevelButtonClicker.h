#pragma once
// A level button on the button image itself: the level number is the image object's name.
#include "game/core/LevelButton.h"

namespace strike {

class LevelButtonClicker : public LevelButton {
    STRIKE_TYPE(LevelButtonClicker, LevelButton)

  protected:
    std::string levelText() const override { return name(); }
};

}  // namespace strike
