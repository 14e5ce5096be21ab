// The older tab bar, the link button and the menu's clean-up of a leftover fade, on canvas
// buttons under the scripted pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/data/AssetRegistry.h"
#include "engine/input/Application.h"
#include "engine/input/ScriptedInput.h"
#include "game/core/PrefKeys.h"
#include "game/menus/Compaign1Controller.h"
#include "game/menus/MenuController.h"
#include "game/menus/TextureController.h"
#include "game/menus/TextureController2.h"
#include "tests/support/CanvasButtons.h"
#include "tests/support/GameAdsFixture.h"

namespace strike {
namespace {

// Each panel's controller knows the states the tab bar plays; all start in "Rest".
constexpr const char* kPanels = R"({"controllers": [
  {"name": "Panel", "defaultState": "Rest", "states": [
    {"name": "Rest"}, {"name": "LevelsSelectBGincomingAnimation"},
    {"name": "LevelsSelectBGOutgoingAnimation"}, {"name": "SettingIncomeAnimation"},
    {"name": "SettingOutGoingnimation"}, {"name": "Compaign1incoming"},
    {"name": "Compaign1outgoing"}, {"name": "Compaign2incoming"}, {"name": "Compaign2outgoing"},
    {"name": "Compaign3incoming"}, {"name": "Compaign3outgoing"}]}]})";

// Lays out canvas tabs, a link and animated panels, then drives them with a scripted pointer and
// compares animation states, textures and sounds. Tab gives each tab the same textures, click
// sound and five panels, and Panel gives each panel an animator that rests until a tab plays
// something on it. The active tab and the selected campaign are static values shared by all tabs,
// so the fixture sets them before and after each test. Tests create their tabs first and run a
// frame before pointing at them.
class MenuTabsTest : public testkit::GameAdsFixture {
  protected:
    MenuTabsTest() {
        // The panels below are member initialisers and so already exist, holding just the
        // controller's name; the definition is loaded here before any frame runs.
        engine.GetSystem<AnimationSystem>().library().LoadJsonText(kPanels, "test panels");
        TextureController::texturestate = TextureController::kPlayTab;
        Compaign1Controller::compaingSelected = 1;
        AssetRegistry& assets = engine.GetSystem<AssetRegistry>();
        normal = assets.Get<Texture>("White");
        hover = assets.Get<Texture>("Yellow");
    }
    // These statics outlive the fixture and would carry over into the next test. The launcher is
    // cleared as well because a test may have set one that refers to its local variables.
    ~MenuTabsTest() override {
        TextureController::texturestate = TextureController::kPlayTab;
        Compaign1Controller::compaingSelected = 1;
        Application::SetProcessLauncher({});
    }
    GameObject* Panel(const char* name) {
        GameObject* obj = GameObject::Create(name);
        obj->AddComponent<Animator>()->controller = "Panel";
        return obj;
    }
    // Tabs differ in name and place alone, so the object's name, PlayBtn or Settings, is what
    // tells the controller which tab it is.
    TextureController* Tab(const char* name, const Rect& at) {
        TextureController* tab = ui.Button(name, at)->AddComponent<TextureController>();
        tab->normalTex = normal;
        tab->hoverTex = hover;
        tab->btnClick = engine.GetSystem<AssetRegistry>().Get<AudioClip>("Click");
        tab->Levelloadobject = levels;
        tab->Settingobject = settings;
        tab->compaign1Levels = campaign1;
        tab->compaign2Levels = campaign2;
        tab->compaign3Levels = campaign3;
        return tab;
    }
    // Reads the state by name, so a test sees which animation was started without waiting for it
    // to finish.
    static std::string State(GameObject* panel) {
        return panel->GetComponent<Animator>()->GetCurrentStateName();
    }

    ScriptedInput& input = ScriptedInput::Install(engine);
    // Declared after the input because it is built from it; members are initialised in the order
    // they are declared.
    testkit::CanvasButtons ui{engine, input};
    Asset<Texture> normal, hover;
    GameObject* levels = Panel("Levels");
    GameObject* settings = Panel("Settings Panel");
    GameObject* campaign1 = Panel("Campaign 1");
    GameObject* campaign2 = Panel("Campaign 2");
    GameObject* campaign3 = Panel("Campaign 3");
};

TEST_F(MenuTabsTest, TheTabsSwitchThePanelsWithTheirAnimations) {
    // The tap points further down are the centres of these rectangles: 100 + 200/2 = 200 and 600 +
    // 80/2 = 640 for Play, and (500, 640) for Settings.
    Tab("PlayBtn", {100, 600, 200, 80});
    Tab("Settings", {400, 600, 200, 80});
    engine.StepFrames(1);

    // Chooses the second campaign, so that leaving the Play tab must move panel 2 out and leave
    // panel 1 at rest.
    Compaign1Controller::compaingSelected = 2;
    ui.Tap({500, 640});  // Settings
    EXPECT_EQ(TextureController::texturestate, TextureController::kSettingsTab);
    EXPECT_EQ(State(levels), "LevelsSelectBGOutgoingAnimation");
    EXPECT_EQ(State(settings), "SettingIncomeAnimation");
    EXPECT_EQ(State(campaign2), "Compaign2outgoing");  // the selected campaign's panel
    EXPECT_EQ(State(campaign1), "Rest");

    ui.Tap({200, 640});  // Play
    EXPECT_EQ(TextureController::texturestate, TextureController::kPlayTab);
    // Going back to Play does not restore campaign 2: the selection returns to 1 and the first
    // campaign's panel comes in.
    EXPECT_EQ(Compaign1Controller::compaingSelected, 1);
    EXPECT_EQ(State(campaign1), "Compaign1incoming");
    EXPECT_EQ(State(settings), "SettingOutGoingnimation");
    EXPECT_EQ(State(levels), "LevelsSelectBGincomingAnimation");

    // Puts the panel back to rest by hand; if the second tap replayed the animation, the state
    // would change again.
    levels->GetComponent<Animator>()->Play("Rest");
    ui.Tap({200, 640});  // Play again, already active: nothing moves
    EXPECT_EQ(State(levels), "Rest");
}

TEST_F(MenuTabsTest, APressClicksOnlyWhileSoundEffectsAreOn) {
    TextureController* tab = Tab("Settings", {400, 600, 200, 80});
    engine.StepFrames(1);
    WritePref(keys::soundfx, kSettingOff);
    ui.Tap({500, 640});
    // With effects off the tab does not even have an audio source, since it is added when the
    // first click sound is needed.
    EXPECT_EQ(tab->GetComponent<AudioSource>(), nullptr);
    WritePref(keys::soundfx, kSettingOn);
    // The tap above already made Settings the active tab, so this press switches nothing and still
    // has to click.
    tab->OnPress();
    AudioSource* click = tab->GetComponent<AudioSource>();
    ASSERT_NE(click, nullptr);
    EXPECT_TRUE(click->isPlaying());
}

TEST_F(MenuTabsTest, HoveringATabOrALinkSwapsItsTexturesAndALinkOpensItsAddress) {
    TextureController* tab = Tab("PlayBtn", {100, 600, 200, 80});
    TextureController2* link =
        ui.Button("Link", {100, 100, 200, 60})->AddComponent<TextureController2>();
    link->normalTex = normal;
    link->hoverTex = hover;
    // The question mark and ampersand check that an address with a query reaches the launcher
    // whole, as one argument.
    link->loadURL = "https://example.com/more?x=1&y=2";
    std::vector<std::string> opened;
    Application::SetProcessLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    engine.StepFrames(1);
    Image* tabLook = tab->GetComponent<Image>();
    Image* linkLook = link->GetComponent<Image>();

    ui.PointAt({200, 640});
    EXPECT_EQ(tabLook->sprite.name, "Yellow");
    // Moves from the tab straight to the link, whose centre is (200, 130), so one step shows the
    // tab's look restored and the link's swapped.
    ui.PointAt({200, 130});
    EXPECT_EQ(tabLook->sprite.name, "White");
    EXPECT_EQ(linkLook->sprite.name, "Yellow");
    // Pointing alone must not open the address; the tap that follows does.
    EXPECT_TRUE(opened.empty());
    ui.Tap({200, 130});
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/more?x=1&y=2"}));
}

TEST_F(MenuTabsTest, TheMenuDestroysALeftoverFade) {
    GameObject* fade = GameObject::Create("Fade");
    // The tag, not the object's name, marks it as a leftover fade for the controller.
    fade->tag = "fadein";
    // A Ref turns false once its object is destroyed, so it can be tested afterwards, where the
    // plain pointer could not.
    Ref<GameObject> alive = fade;
    GameObject::Create("MenuController")->AddComponent<MenuController>();
    // Two frames leave room for the controller to start and for the destruction to take effect.
    engine.StepFrames(2);
    EXPECT_FALSE(alive);
    // And with nothing to destroy it simply starts.
    GameObject::Create("MenuController 2")->AddComponent<MenuController>();
    engine.StepFrames(1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace strike
