#pragma once
// The older main menu's tab bar, a Play tab (on the button image "PlayBtn") and a Settings
// tab (on "Settings"). Each tab shows hoverTex while the pointer is over it and normalTex
// once it leaves; a press clicks (btnClick at kClickVolume, when "soundfx" is 1) and switches
// the panels with their animations:
//   Play, unless already active: campaign 1 is selected, its panel and the level panel come
//     in, the settings panel goes out;
//   Settings: the level panel and the selected campaign's panel go out, the settings panel
//     comes in.
// The active tab is class-wide (texturestate), for the tab highlights.
#include "engine/audio/AudioClip.h"
#include "game/menus/HoverTextureButton.h"

namespace strike {

class TextureController : public HoverTextureButton {
    STRIKE_TYPE(TextureController, HoverTextureButton)
    static void Reflect(TypeBuilder<TextureController>& b);

    static constexpr int kPlayTab = 1;
    static constexpr int kSettingsTab = 2;
    static constexpr float kClickVolume = 0.3f;
    static inline int texturestate = kPlayTab;  // the active tab

    Ref<GameObject> Levelloadobject;  // the level panel
    Ref<GameObject> Settingobject;
    Ref<GameObject> compaign1Levels;
    Ref<GameObject> compaign2Levels;
    Ref<GameObject> compaign3Levels;
    Asset<AudioClip> btnClick;

    void OnPress() override;

  private:
    void ShowPlayTab();
    void ShowSettingsTab();
    const Ref<GameObject>* CampaignPanel(int campaign) const;
};

}  // namespace strike
