#pragma once
// A level button on the text label inside a button image: the level number is the label's
// text.
#include "game/core/LevelButton.h"

namespace strike {

class LevelLoader : public LevelButton {
    STRIKE_TYPE(LevelLoader, LevelButton)

  protected:
    std::string levelText() const override;
};

}  // namespace strike
