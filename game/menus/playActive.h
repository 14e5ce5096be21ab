#pragma once
// The Play tab's highlight.
#include "game/menus/TabHighlight.h"
#include "game/menus/TextureController.h"

namespace strike {

class playActive : public TabHighlight {
    STRIKE_TYPE(playActive, TabHighlight)

  protected:
    int tab() const override { return TextureController::kPlayTab; }
};

}  // namespace strike
