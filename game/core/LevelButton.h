#pragma once
// A direct level button of a campaign grid. When it first runs, loadcampaign 1 picks the
// mission scene "GamePlay1" and 2 picks "GamePlay2" (other values keep levelname), and
// loadlevel is read from the button (levelText() says where). A press clicks when "soundfx"
// is 1, stores "currentLevel" = loadlevel and loads levelname.
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "game/menus/HoverTextureButton.h"

namespace strike {

class LevelButton : public HoverTextureButton {
    STRIKE_TYPE(LevelButton, HoverTextureButton)
    static void Reflect(TypeBuilder<LevelButton>& b);

    int loadcampaign = 1;
    std::string levelname;  // the mission scene to load
    int loadlevel = 0;
    Asset<AudioClip> clickSound;

    void OnPress() override;
    void Start() override;

    // The first whole number written in `text`; nullopt when there is none.
    static std::optional<int> LevelNumberIn(std::string_view text);

  protected:
    LevelButton() = default;
    // The text the level number is written in.
    virtual std::string levelText() const = 0;
};

}  // namespace strike
