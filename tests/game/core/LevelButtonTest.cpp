// The direct level buttons of a campaign grid: the level read from the button, the campaign's
// mission scene, the hover look and the press that stores the level and loads the mission.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetRegistry.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "game/core/LevelButtonClicker.h"
#include "game/core/LevelLoader.h"
#include "game/core/PrefKeys.h"
#include "tests/support/CanvasButtons.h"
#include "tests/support/GameAdsFixture.h"

namespace strike {
namespace {

TEST(LevelNumberTest, TheFirstWholeNumberInTheTextIsTheLevel) {
    // The cases fix the parsing rules: a leading zero is accepted, later numbers are ignored, and
    // digits too large for an int give no level instead of a wrapped value.
    const std::pair<const char*, std::optional<int>> cases[] = {{"12", 12},
                                                                {"Level 7", 7},
                                                                {"关卡 03", 3},
                                                                {"Level 4 of 20", 4},
                                                                {"", std::nullopt},
                                                                {"Back", std::nullopt},
                                                                {"99999999999", std::nullopt}};
    for (const auto& [text, level] : cases)
        EXPECT_EQ(LevelButton::LevelNumberIn(text), level) << text;
}

class LevelButtonTest : public testkit::GameAdsFixture {
  protected:
    // The mission scenes are registered empty, since a press only has to make one of them active.
    // Grid must be loaded before ui is made, so that the canvas belongs to it and goes away with
    // it when a mission loads.
    LevelButtonTest() {
        for (const char* scene : {"GamePlay1", "GamePlay2", "GamePlaySnow"})
            engine.scenes().builders().Register(scene, [](Scene&) {});
        engine.scenes().builders().Register("Grid", [](Scene&) {});
        engine.scenes().LoadNow("Grid");
        ui.emplace(engine, input);
        AssetRegistry& assets = engine.GetSystem<AssetRegistry>();
        normal = assets.Get<Texture>("White");
        hover = assets.Get<Texture>("Yellow");
    }
    // Fills in the button's fields before the first frame, because the button works out its level
    // and scene when it first runs. The scene starts as GamePlaySnow for every campaign, which
    // lets a test tell whether the campaign replaced it: campaign 2 ends with GamePlay2, campaign
    // 3 keeps the starting value.
    template <class T>
    T* Setup(T* button, int campaign) {
        button->loadcampaign = campaign;
        button->levelname = "GamePlaySnow";
        button->normalTex = normal;
        button->hoverTex = hover;
        button->clickSound = engine.GetSystem<AssetRegistry>().Get<AudioClip>("Click");
        engine.StepFrames(1);
        return button;
    }
    std::string ActiveScene() { return engine.activeScene().name(); }

    ScriptedInput& input = ScriptedInput::Install(engine);
    std::optional<testkit::CanvasButtons> ui;  // made in the grid scene
    Asset<Texture> normal, hover;
};

TEST_F(LevelButtonTest, TheImagesNameGivesTheLevelAndCampaignTwoItsMission) {
    GameObject* image = ui->Button("5", {100, 100, 80, 80});
    LevelButtonClicker* button = Setup(image->AddComponent<LevelButtonClicker>(), 2);
    EXPECT_EQ(button->loadlevel, 5);
    EXPECT_EQ(button->levelname, "GamePlay2");
    WritePref(keys::soundfx, kSettingOn);
    // The middle of the button, which covers 100 to 180 on both axes.
    ui->Tap({140, 140});
    EXPECT_EQ(ReadPref(keys::currentLevel), 5);
    EXPECT_EQ(ActiveScene(), "GamePlay2");
    EXPECT_NE(GameObject::Find("Level click"), nullptr);  // the click goes on in the mission
}

TEST_F(LevelButtonTest, TheLabelsTextGivesTheLevelAndOtherCampaignsKeepTheirScene) {
    // The image's own name holds no number, so the 7 can only come from the label. The component
    // sits on the label while the tap lands on the image around it, so this also covers a press
    // reaching a button through its parent image.
    GameObject* image = ui->Button("Button", {300, 100, 120, 80});
    Text* label = ui->Label("Label", "Level 7", image);
    LevelLoader* button = Setup(label->gameObject()->AddComponent<LevelLoader>(), 3);
    EXPECT_EQ(button->loadlevel, 7);
    EXPECT_EQ(button->levelname, "GamePlaySnow");
    WritePref(keys::soundfx, kSettingOff);
    ui->Tap({360, 140});
    EXPECT_EQ(ReadPref(keys::currentLevel), 7);
    EXPECT_EQ(ActiveScene(), "GamePlaySnow");
    EXPECT_EQ(GameObject::Find("Level click"), nullptr);  // sound effects are off
}

TEST_F(LevelButtonTest, HoveringShowsTheHoverTextureOnTheButtonImage) {
    GameObject* image = ui->Button("Button", {300, 100, 120, 80});
    Text* label = ui->Label("Label", "3", image);
    Setup(label->gameObject()->AddComponent<LevelLoader>(), 1);
    // The texture is looked up on the parent image, since the label that carries the component has
    // no picture of its own to change.
    Image* look = image->GetComponent<Image>();
    ui->PointAt({360, 140});
    EXPECT_EQ(look->sprite.name, "Yellow");
    // Well outside the button, which spans 300 to 420 across and 100 to 180 down, so the normal
    // texture has to return.
    ui->PointAt({900, 600});
    EXPECT_EQ(look->sprite.name, "White");
    // A press would have stored the label's 3. With nothing written, the key reads as its default
    // of 1.
    EXPECT_EQ(ReadPref(keys::currentLevel), 1);  // hovering presses nothing
    EXPECT_EQ(ActiveScene(), "Grid");
}

TEST_F(LevelButtonTest, AButtonWithoutANumberSaysSo) {
    GameObject* image = ui->Button("Back", {100, 100, 80, 80});
    Setup(image->AddComponent<LevelButtonClicker>(), 1);
    // The message quotes the text that was searched, and a count of 1 means the single frame run
    // by Setup reported it once.
    EXPECT_EQ(log.Count(LogLevel::Error, "no level number in \"Back\""), 1);
}

}  // namespace
}  // namespace strike
