#pragma once
// The quality toggle ("Quality"): 1 high, 2 low, starting low when never written. The value
// drives the renderer's quality levels (RenderQuality::SetLevel High / Low: render scale,
// shadows, fog, anti-aliasing, particle share), applied whenever the stored value differs from
// what was applied last.
#include "game/menus/SettingToggle.h"

namespace strike {

class graphicsController : public SettingToggle {
    STRIKE_TYPE(graphicsController, SettingToggle)
    static void Reflect(TypeBuilder<graphicsController>& b);

    Asset<Texture> HighTexture;
    Asset<Texture> LowTexture;

  protected:
    const IntKey& key() const override { return keys::Quality; }
    std::int32_t startValue() const override { return kSettingOff; }
    const Asset<Texture>& firstIcon() const override { return HighTexture; }
    const Asset<Texture>& secondIcon() const override { return LowTexture; }
    void Follow(std::int32_t value) override;

  private:
    std::int32_t applied_ = kSettingNeverWritten;
};

}  // namespace strike
