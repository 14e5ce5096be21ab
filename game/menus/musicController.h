#pragma once
// The music toggle ("music"): bgmusic is active exactly while the value is 1.
#include "game/menus/SettingToggle.h"

namespace strike {

class musicController : public SettingToggle {
    STRIKE_TYPE(musicController, SettingToggle)
    static void Reflect(TypeBuilder<musicController>& b);

    Asset<Texture> OnTexture;
    Asset<Texture> OffTexture;
    Ref<GameObject> bgmusic;

  protected:
    const IntKey& key() const override { return keys::music; }
    const Asset<Texture>& firstIcon() const override { return OnTexture; }
    const Asset<Texture>& secondIcon() const override { return OffTexture; }
    void Follow(std::int32_t value) override;
};

}  // namespace strike
