#pragma once
// The older main menu's tab bar, a Play tab and a Settings tab. Its buttons come with the main
// menu; until then this is where the active tab is kept, for the tab highlights.
namespace strike {

class TextureController {
  public:
    static constexpr int kPlayTab = 1;
    static constexpr int kSettingsTab = 2;
    static inline int texturestate = kPlayTab;  // the active tab
};

}  // namespace strike
