/*
 * Supplies the tab number of the settings page; the highlighting itself is inherited from
 * TabHighlight.
 */
#pragma once
// The Settings tab's highlight.
#include "game/menus/TabHighlight.h"
#include "game/menus/TextureController.h"

namespace strike {

class settingactive : public TabHighlight {
    STRIKE_TYPE(settingactive, TabHighlight)

  protected:
    int tab() const override { return TextureController::kSettingsTab; }
};

}  // namespace strike
