#pragma once
// The held background load of the scene "garage" (see HeldSceneLoader).
#include "game/core/HeldSceneLoader.h"

namespace strike {

class LoadingPage : public HeldSceneLoader {
    STRIKE_TYPE(LoadingPage, HeldSceneLoader)

  protected:
    std::string_view target() const override { return "garage"; }
};

}  // namespace strike
