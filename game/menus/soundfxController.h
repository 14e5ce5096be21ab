#pragma once
// The sound-effects toggle ("soundfx"). Its click follows the change, so turning effects on
// clicks and turning them off is silent.
#include "game/menus/SettingToggle.h"

namespace strike {

class soundfxController : public SettingToggle {
    STRIKE_TYPE(soundfxController, SettingToggle)
    static void Reflect(TypeBuilder<soundfxController>& b);

    Asset<Texture> OnTexture;
    Asset<Texture> OffTexture;

  protected:
    const IntKey& key() const override { return keys::soundfx; }
    const Asset<Texture>& firstIcon() const override { return OnTexture; }
    const Asset<Texture>& secondIcon() const override { return OffTexture; }
    bool clicksAfterChange() const override { return true; }
};

}  // namespace strike
