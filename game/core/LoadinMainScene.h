#pragma once
// The held background load of the menu scene "Main" (see HeldSceneLoader).
#include "game/core/HeldSceneLoader.h"

namespace strike {

class LoadinMainScene : public HeldSceneLoader {
    STRIKE_TYPE(LoadinMainScene, HeldSceneLoader)

  protected:
    std::string_view target() const override { return "Main"; }
};

}  // namespace strike
