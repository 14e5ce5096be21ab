// The main menu: world buttons 10 units in front of the menu camera, hit by the pointer's
// ray, with its dialogs, the shop's and free-coin panel's places, the hero and the coins.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/AnimationFiles.h"
#include "engine/data/AssetRegistry.h"
#include "engine/input/Application.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PrefKeys.h"
#include "game/menus/MainMenu.h"
#include "game/menus/carSelection.h"
#include "platform/RecordingAdProviders.h"
#include "tests/support/GameAdsFixture.h"

namespace strike {
namespace {

// The path is built from the source directory given at compile time, so the game's own animation
// files load whatever directory the tests run from.
const std::filesystem::path kAnimations =
    std::filesystem::path(STRIKE_SOURCE_DIR) / "data/animations";

// Builds a small menu scene, drives it with scripted touches and keys, and reads the outcome from
// panel states, preferences, opened addresses and recorded phone and ad calls. The constructor
// makes what surrounds the menu: camera, hero, coin counter and hidden dialogs. StartMenu then
// makes the menu itself, wires it to them and runs one frame. Since that start overwrites several
// preferences and statics, a test sets its preconditions first, calls StartMenu, and then uses
// Tap, Back or the menu's own button methods.
class MainMenuTest : public testkit::GameAdsFixture {
  protected:
    MainMenuTest() {
        LoadAnimationFiles(engine.GetSystem<AnimationSystem>().library(), kAnimations);
        // Stands in for opening a browser: instead of launching a process it notes the last
        // argument, which is the address the tests compare with, and reports success.
        Application::SetProcessLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        camera = GameObject::Create("UICamera")->AddComponent<Camera>();
        coins = GameObject::Create("TotalCoins");
        hero = GameObject::Create("Hero")->AddComponent<Animator>();
        // The controller is given by name, which is why the animation library is filled at the top
        // of this constructor.
        hero->controller = "Hero";
        shop = Hidden("CarSelection");
        freeCoins = Hidden("FreeCoins");
        quitUI = Hidden("QuitUI");
        rateUI = Hidden("RateUI");
        privacy = Hidden("PrivacyMenu");
        // Dialog buttons sit at z 9 and y -3, one unit nearer than the menu's buttons and below
        // their rows at y 2 and 0, so a tap on one is not aimed at the other. The quit and rating
        // buttons share the same two places, which works as long as one of the two dialogs is open
        // at a time.
        ButtonAt("QuitYES", {-2, -3, 9}, quitUI);
        ButtonAt("QuitNO", {2, -3, 9}, quitUI);
        ButtonAt("RateYES", {-2, -3, 9}, rateUI);
        ButtonAt("RateNO", {2, -3, 9}, rateUI);
        ButtonAt("AgreeBack", {0, -3, 9}, privacy);
    }
    // The launcher is static and its lambda holds this fixture's address, so it has to be cleared
    // before the fixture goes away.
    ~MainMenuTest() override { Application::SetProcessLauncher({}); }

    // The menu starts when it first runs: everything it reads is set before.
    void StartMenu() {
        GameObject* menuObj = GameObject::Create("MainMenu");
        menuObj->AddComponent<Canvas>();
        GameObject* background = GameObject::Create("Background");
        background->transform()->SetParent(menuObj->transform(), false);
        background->AddComponent<RectTransform>();
        // A dim, mostly transparent colour, so that the menu's reset of the background to white
        // can be seen.
        background->AddComponent<Image>()->color = Color(0.2f, 0.2f, 0.2f, 0.3f);
        menu = menuObj->AddComponent<MainMenu>();
        menu->uiCamera = camera;
        std::vector<Ref<SpriteRenderer>> looks;
        // The order matters: the first three entries become the looks at index 0, 1 and 2, so
        // Look(0) is Play and Look(1) is RateUs. Neighbours in a row are 4 units apart.
        for (const auto& [name, at] :
             std::vector<std::pair<const char*, Vector3>>{{"Play", {-4, 2, 10}},
                                                          {"RateUs", {0, 2, 10}},
                                                          {"more", {4, 2, 10}},
                                                          {"freecoins", {-4, 0, 10}},
                                                          {"Quit", {0, 0, 10}},
                                                          {"Privacy", {4, 0, 10}}})
            looks.push_back(ButtonAt(name, at, menuObj)->GetComponent<SpriteRenderer>());
        // Keeps Play, RateUs and more as the buttons whose texture changes; the other three can
        // still be tapped but have no pressed look here.
        looks.resize(3);
        menu->menuButtonRenders = looks;
        AssetRegistry& assets = engine.GetSystem<AssetRegistry>();
        // Index 0 is the normal look and index 1 the pressed one, which the tests recognise by the
        // names White and Gray.
        menu->buttonTexture = {assets.Get<Texture>("White"), assets.Get<Texture>("Gray")};
        menu->carSelectionUI = shop;
        menu->MoneyMenu = freeCoins;
        menu->QuitUI = quitUI;
        menu->RateUI = rateUI;
        menu->PrivacyMenu = privacy;
        menu->HeroAnimator = hero;
        // This frame runs the menu's start, so its resets are done when StartMenu returns.
        engine.StepFrames(1);
    }
    // Returns the pointer because the tests check these objects while they are inactive, when they
    // hold on to them rather than look them up by name.
    static GameObject* Hidden(const char* name) {
        GameObject* obj = GameObject::Create(name);
        obj->SetActive(false);
        return obj;
    }
    // The parent is set first and the world position after it, so the given place is a world place
    // whatever the parent's own transform. The collider is what the pointer's ray hits; the
    // renderer carries the look.
    static GameObject* ButtonAt(const char* name, Vector3 at, GameObject* parent) {
        GameObject* obj = GameObject::Create(name);
        obj->transform()->SetParent(parent->transform(), false);
        obj->transform()->SetPosition(at);
        obj->AddComponent<SpriteRenderer>();
        obj->AddComponent<BoxCollider>();
        return obj;
    }
    // Projects the object's centre through the menu camera and drops the depth. The name must
    // belong to an object that can be found, which Tap checks beforehand.
    Vector2 OnScreen(const char* name) {
        const Vector3 p =
            camera->WorldToScreenPoint(GameObject::Find(name)->transform()->position());
        return {p.x, p.y};
    }
    // Presses and releases on the same point with a frame after each, so the menu sees both as
    // separate events and takes the release as a click, not a drag. The assertion leaves this
    // helper but not the calling test, which carries on after the failure.
    void Tap(const char* name) {
        ASSERT_NE(GameObject::Find(name), nullptr) << name << " is not shown";
        input.TouchDown(0, OnScreen(name));
        engine.StepFrames(1);
        input.TouchUp(0);
        engine.StepFrames(1);
    }
    // The key is released and another frame run, so that a second call counts as a new press.
    void Back() {
        input.KeyDown(KeyCode::Escape);
        engine.StepFrames(1);
        input.KeyUp(KeyCode::Escape);
        engine.StepFrames(1);
    }
    // Works after StartMenu and for index 0 to 2, the three renderers kept there; the index is not
    // checked.
    std::string Look(int index) { return menu->menuButtonRenders[index]->sprite.name; }
    // Tells whether the canvas component is enabled, which is separate from the menu object being
    // active: the exit button switches off the first and leaves the second.
    bool MenuCanvasOn() { return menu->GetComponent<Canvas>()->enabled(); }

    // Installed after the fixture's empty configuration, so it is the one in force.
    testkit::GameConfigScope pages{
        R"({"storePageUrl": "https://example.com/store", "developerPageUrl": "https://example.com/maker"})"};
    ScriptedInput& input = ScriptedInput::Install(engine);
    RecordingAdProviders ads;
    // Addresses in the order they were opened; the tests compare the whole list, so an extra or
    // repeated opening fails too.
    std::vector<std::string> opened;
    Camera* camera = nullptr;
    GameObject* coins = nullptr;
    Animator* hero = nullptr;
    // These have no initial value; the constructor body fills all five.
    GameObject *shop, *freeCoins, *quitUI, *rateUI, *privacy;
    // Null until StartMenu runs, so Look and MenuCanvasOn must not be called earlier.
    MainMenu* menu = nullptr;
};

// Two rounds show that the reset belongs to each start of the menu and not just to the first one
// after installation.
TEST_F(MainMenuTest, EveryStartResetsTheSettingsTimeAndLooks) {
    for (int start = 0; start < 2; ++start) {
        for (const IntKey* key : {&keys::minimap, &keys::Quality, &keys::soundfx, &keys::music})
            WritePref(*key, kSettingOff);  // turned off elsewhere, say in a mission
        // Time stands still, as after a pause; the menu has to start all the same and set the
        // scale back to 1.
        Time::SetTimeScale(0);
        StartMenu();
        for (const IntKey* key : {&keys::minimap, &keys::Quality, &keys::soundfx, &keys::music})
            EXPECT_EQ(ReadPref(*key), kSettingOn) << key->name << ", start " << start;
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_EQ(coins->transform()->localScale(), Vector3::zero());
        // StartMenu does not hand over the counter, so the menu must have found the object itself.
        EXPECT_EQ(menu->TotalCoinsObj.get(), coins);
        EXPECT_EQ(menu->transform()->Find("Background")->GetComponent<Image>()->color,
                  Color::white());
        // The old menu is removed and a frame run before the next round creates objects with the
        // same names.
        Object::Destroy(menu->gameObject());
        engine.StepFrames(1);
    }
}

struct RatingCase {
    const char* name;
    int level;  // 0: never stored
    int rateAlready;
    bool prompt;  // the rating prompt, else the quit dialog
};

// Joins the menu fixture with a table of cases, so each row runs in a scene of its own.
class RatingRuleTest : public MainMenuTest, public ::testing::WithParamInterface<RatingCase> {};

// Checks the same rule along both ways to quit, the world button and the canvas button. For
// example, level 4 with no answer opens the rating prompt, while level 3, or level 4 with an
// answer stored, opens the quit dialog.
TEST_P(RatingRuleTest, QuitOpensTheQuitDialogOrTheRatingPrompt) {
    const RatingCase& c = GetParam();
    // Level 0 skips the write, so the menu meets a preference that was never stored, as on a new
    // installation.
    if (c.level) WritePref(keys::currentLevel, c.level);
    WritePref(keys::RateAlready, c.rateAlready);
    StartMenu();
    Tap("Quit");
    EXPECT_EQ(rateUI->activeSelf(), c.prompt);
    EXPECT_EQ(quitUI->activeSelf(), !c.prompt);
    EXPECT_TRUE(MenuCanvasOn());  // the world button leaves the canvas alone

    // The first way left one dialog open; both are closed so that the second way is judged on its
    // own.
    quitUI->SetActive(false);
    rateUI->SetActive(false);
    menu->OnClickExitBtn();  // the canvas button also switches the canvas off
    EXPECT_EQ(rateUI->activeSelf(), c.prompt);
    EXPECT_EQ(quitUI->activeSelf(), !c.prompt);
    EXPECT_FALSE(MenuCanvasOn());
}

// Levels 3 and 4 lie on either side of the limit, and 12 shows that the prompt does not stop at
// higher levels. The lambda turns each case's name into the test's name, so names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Levels, RatingRuleTest,
                         ::testing::Values(RatingCase{"FreshInstall", 0, 0, false},
                                           RatingCase{"Level3", 3, 0, false},
                                           RatingCase{"Level4", 4, 0, true},
                                           RatingCase{"Level4Answered", 4, 1, false},
                                           RatingCase{"Level12", 12, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, AReleaseAfterADragDoesNothingAndThePressedLookStays) {
    StartMenu();
    const Vector2 play = OnScreen("Play");
    input.TouchDown(0, play);
    engine.StepFrames(1);
    EXPECT_EQ(Look(0), "Gray");  // pressed
    // A move of (12, 4) is about 12.6 units long, enough for the menu to treat the touch as a drag
    // and ignore its release.
    input.TouchMove(0, play + Vector2(12, 4));
    engine.StepFrames(1);
    input.TouchUp(0);
    engine.StepFrames(1);
    EXPECT_FALSE(shop->activeSelf());
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    EXPECT_EQ(Look(0), "Gray");

    Tap("RateUs");  // the next clean release acts, and every button looks normal again
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/store"}));
    EXPECT_EQ(Look(0), "White");
    EXPECT_EQ(Look(1), "White");
}

// Opening the shop hands over several things at once: the shop replaces the menu, the gun choice
// goes back to the first, the counter grows from zero to its shop size and the hero's animator
// gets its selection flag.
TEST_F(MainMenuTest, PlayOpensTheShopWithTheFirstGunTheCoinsAndTheHerosPose) {
    // The index is static and could hold a choice from an earlier visit; 7 makes the reset to 0
    // visible.
    carSelection::carIndex = 7;
    StartMenu();
    Tap("Play");
    EXPECT_TRUE(shop->activeSelf());
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    EXPECT_EQ(carSelection::carIndex, 0);
    EXPECT_EQ(coins->transform()->localScale(), Vector3::one() * MainMenu::kShopCoinScale);
    EXPECT_TRUE(hero->GetBool("SelectionBool"));
}

// All the buttons share one running menu, so the order counts: freecoins comes last because it
// deactivates the menu object that the others belong to.
TEST_F(MainMenuTest, WorldButtonsOpenPanelsPagesAndDialogs) {
    StartMenu();
    Tap("more");
    Tap("RateUs");
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://example.com/maker", "https://example.com/store"}));
    Tap("Privacy");
    EXPECT_TRUE(privacy->activeSelf());
    Tap("AgreeBack");
    EXPECT_FALSE(privacy->activeSelf());

    // Uses the canvas button because it switches the canvas off, which lets the check after QuitNO
    // show that a refusal brings it back.
    menu->OnClickExitBtn();
    Tap("QuitNO");
    EXPECT_FALSE(quitUI->activeSelf());
    EXPECT_TRUE(MenuCanvasOn());
    Tap("Quit");
    Tap("QuitYES");
    // The quit request is just counted by the recorded phone, so the test can go on after it.
    EXPECT_EQ(phone.Count("QuitGame"), 1);

    Tap("freecoins");
    EXPECT_TRUE(freeCoins->activeSelf());
    EXPECT_FALSE(menu->gameObject()->activeSelf());
}

TEST_F(MainMenuTest, AnsweringTheRatingPromptEndsItForGood) {
    // Level 5 without an answer falls under the rating rule, so the exit button opens the prompt.
    WritePref(keys::currentLevel, 5);
    StartMenu();
    menu->OnClickExitBtn();
    ASSERT_TRUE(rateUI->activeSelf());
    Tap("RateNO");
    EXPECT_FALSE(rateUI->activeSelf());
    // A refusal counts as an answer too: it stores the same 1 as agreeing, but opens no page.
    EXPECT_EQ(ReadPref(keys::RateAlready), 1);
    EXPECT_TRUE(MenuCanvasOn());  // back, though the canvas's exit button had switched it off
    EXPECT_TRUE(opened.empty());
    Tap("Quit");
    EXPECT_TRUE(quitUI->activeSelf());  // never the prompt again

    // Clears the answer by hand to bring the prompt back. The menu is not restarted, so the rule
    // must be read at each press and not remembered from the start.
    WritePref(keys::RateAlready, 0);
    quitUI->SetActive(false);
    Tap("Quit");
    Tap("RateYES");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/store"}));
    EXPECT_EQ(ReadPref(keys::RateAlready), 1);
    EXPECT_FALSE(rateUI->activeSelf());
}

// These canvas buttons hand over to the phone's own functions, unlike the world buttons for
// privacy and more, which open a dialog and a web address. The shop button opens the free-coin
// panel, not the gun shop.
TEST_F(MainMenuTest, CanvasButtonsReachThePhonesPages) {
    StartMenu();
    menu->OnCickPrivacyBtn();
    menu->OnCickKeFuBtn();
    menu->OnCickMoreBtn();
    EXPECT_EQ(phone.Count("Hide"), 1);
    EXPECT_EQ(phone.Count("KeFu"), 1);
    EXPECT_EQ(phone.Count("MoreGame"), 1);
    menu->OnCickShopBtn();
    EXPECT_TRUE(freeCoins->activeSelf());
}

// One key press does two things: it asks for an interstitial, from provider A when one is cached
// and from B otherwise, and it steps back in the menu.
TEST_F(MainMenuTest, TheBackKeyShowsAnInterstitialAndWorksAsBack) {
    StartMenu();
    ads.interstitialCached = true;
    Back();
    EXPECT_TRUE(ads.Called("A.ShowInterstitial Default"));
    EXPECT_TRUE(quitUI->activeSelf());  // level 1: the quit dialog
    ads.interstitialCached = false;
    Back();
    EXPECT_TRUE(ads.Called("B.ShowInterstitial"));
    EXPECT_FALSE(quitUI->activeSelf());  // closed again

    // With the privacy dialog open, Back closes that dialog and stops there: the quit dialog stays
    // shut and no quit reaches the phone.
    Tap("Privacy");
    Back();
    EXPECT_FALSE(privacy->activeSelf());
    EXPECT_FALSE(quitUI->activeSelf());
    EXPECT_EQ(phone.Count("QuitGame"), 0);
}

}  // namespace
}  // namespace strike
