#pragma once
// The minimap button of the mission view ("minimap"): shows OnTexture while the radar is on
// and OffTexture otherwise; a press turns it off or back on, with a click first when sound
// effects are on.
#include "game/menus/SettingToggle.h"

namespace strike {

class MiniMapController : public SettingToggle {
    STRIKE_TYPE(MiniMapController, SettingToggle)
    static void Reflect(TypeBuilder<MiniMapController>& b);

    Asset<Texture> OnTexture;
    Asset<Texture> OffTexture;

  protected:
    const IntKey& key() const override { return keys::minimap; }
    const Asset<Texture>& firstIcon() const override { return OnTexture; }
    const Asset<Texture>& secondIcon() const override { return OffTexture; }
};

}  // namespace strike
