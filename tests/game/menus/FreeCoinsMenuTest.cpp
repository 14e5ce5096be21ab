// The free-coin panel: world-space buttons under a menu camera, with the player's real store.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/AssetRegistry.h"
#include "engine/input/Application.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UISystem.h"
#include "game/GameTypes.h"
#include "game/core/PrefKeys.h"
#include "game/menus/FreeCoinsMenu.h"
#include "platform/PlayerPrefs.h"
#include "platform/RecordingPhoneHost.h"
#include "platform/SqlitePrefsStore.h"
#include "tests/support/GameConfigScope.h"

namespace strike {
namespace {

// One run of the game: the store file opened again, a fresh engine, the panel built anew.
struct Session {
    // The store opens first, and the preferences must point to it before the panel's first frame,
    // in which the panel reads whether the like reward was already paid. All fields are wired
    // before that frame for the same reason.
    explicit Session(const std::filesystem::path& prefsFile) : store(prefsFile) {
        PlayerPrefs::Use(&store);
        Camera* camera = GameObject::Create("UICamera")->AddComponent<Camera>();
        GameObject* panelObj = GameObject::Create("FreeCoins");
        panel = panelObj->AddComponent<FreeCoinsMenu>();
        panel->uiCamera = camera;
        mainUI = GameObject::Create("MainUI");
        // Hidden while the panel is open, so that its turning active shows that the panel handed
        // control back.
        mainUI->SetActive(false);
        panel->MainUI = mainUI;
        panel->RewardPopup = Plain("RewardPopup", false);
        panel->likeCoins = Plain("likeCoins", false);
        panel->dailyCoins = Plain("dailyCoins", false);
        panel->shareCoins = Plain("shareCoins", false);
        panel->notAvailable = Plain("notAvailable", false);
        // Starts active, unlike its neighbours, because the test has to see it being switched off
        // once the reward is paid.
        panel->Add1000Coins = Plain("Add1000Coins", true);
        // The buttons stand at depth 10 before the camera, three units apart sideways, so a tap on
        // the middle of one cannot mean another.
        panel->FBlikeButton = ButtonAt("FacebookLike", {-3, 0, 10});
        GameObject* back = ButtonAt("Back", {0, 0, 10});
        ButtonAt("YES", {3, 0, 10});
        // Only Back is listed for the pressed and released look; the other buttons keep their
        // sprites.
        panel->menuButtonRenders = {back->GetComponent<SpriteRenderer>()};
        AssetRegistry& assets = engine.GetSystem<AssetRegistry>();
        // The order matters: index 0 is the look at rest, index 1 the pressed one.
        panel->buttonTexture = {assets.Get<Texture>("White"), assets.Get<Texture>("Gray")};
        engine.StepFrames(1);
    }
    // Releases the store before the members are destroyed, so that the next session can open the
    // same file with nothing still pointing to the old one.
    ~Session() { PlayerPrefs::Use(nullptr); }

    static GameObject* Plain(const char* name, bool active) {
        GameObject* obj = GameObject::Create(name);
        obj->SetActive(active);
        return obj;
    }
    GameObject* ButtonAt(const char* name, Vector3 at) {
        GameObject* obj = GameObject::Create(name);
        obj->transform()->SetPosition(at);
        obj->AddComponent<SpriteRenderer>();
        // A tap finds a button through its collider; the sprite alone would not be hit.
        obj->AddComponent<BoxCollider>();
        return obj;
    }
    // A tap on the object's middle, down one frame and up the next.
    void Tap(const char* name) {
        GameObject* target = GameObject::Find(name);
        // A failed ASSERT leaves only this function, not the test that called it, but it does keep
        // the null target from being used below.
        ASSERT_NE(target, nullptr) << name;
        TapAt(target->transform()->position());
    }
    void TapAt(const Vector3& world) {
        // Asking the panel's own camera for the screen point keeps taps right if the camera or the
        // screen size changes.
        const Vector3 p = panel->uiCamera->WorldToScreenPoint(world);
        input.TouchDown(0, {p.x, p.y});
        engine.StepFrames(1);
        // Press and release need separate frames: the panel has to see the finger down in one and
        // up in a later one.
        input.TouchUp(0);
        engine.StepFrames(1);
    }
    // Counts 60 frames to the second; adding a half before the cut to int rounds to the nearest
    // frame, so 1.1 s gives 66.
    void Seconds(float s) { engine.StepFrames(int(s * 60 + 0.5f)); }

    // The order of these members is needed: the input is installed into the engine, so the engine
    // must exist first, and the store outlives both.
    SqlitePrefsStore store;
    EngineContext engine;
    ScriptedInput& input = ScriptedInput::Install(engine);
    FreeCoinsMenu* panel = nullptr;
    GameObject* mainUI = nullptr;
};

class FreeCoinsMenuTest : public ::testing::Test {
  protected:
    FreeCoinsMenuTest() {
        RegisterGameTypes();
        // The process id in the name keeps test processes running side by side from sharing a
        // file.
        prefsFile = std::filesystem::path(::testing::TempDir()) /
                    ("strike_free_coins_" + std::to_string(::getpid()) + ".db");
        // Removes what an aborted run may have left, so each test begins as a new installation.
        std::filesystem::remove(prefsFile);
        // Replaces the starting of real programs for the whole process: the arguments are recorded
        // and success is reported, so no browser opens during a test.
        Application::SetProcessLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv);
            return true;
        });
    }
    ~FreeCoinsMenuTest() override {
        // The launcher holds a pointer to this fixture, so it has to be taken out before the
        // fixture goes.
        Application::SetProcessLauncher({});
        std::filesystem::remove(prefsFile);
    }

    std::filesystem::path prefsFile;
    std::vector<std::vector<std::string>> opened;
    // The address contains & and $( ), which a shell would interpret; they show whether it is
    // passed on literally.
    testkit::GameConfigScope config{
        R"json({"socialPageUrl": "https://example.com/maker?a=1&b=$(x)"})json"};
    RecordingPhoneHost phone;
    LogCapture log;
};

TEST_F(FreeCoinsMenuTest, TheLikeRewardIsPaidOncePerInstallation) {
    {
        // The inner block ends the first run, closing store and engine before the same file is
        // opened again below.
        Session run(prefsFile);
        run.Tap("FacebookLike");
        ASSERT_EQ(opened.size(), 1u);
        // The address goes to the launcher as one argument, untouched by any shell.
        EXPECT_EQ(opened[0],
                  (std::vector<std::string>{"xdg-open", "https://example.com/maker?a=1&b=$(x)"}));
        run.Tap("FacebookLike");  // again before the reward came: nothing more
        // Only a few frames have passed since the first tap, and the reward comes about a second
        // after it.
        EXPECT_EQ(ReadPref(keys::TotalCoins), 0);
        run.Seconds(1.1f);
        EXPECT_EQ(ReadPref(keys::TotalCoins), FreeCoinsMenu::kLikeReward);
        EXPECT_EQ(ReadPref(keys::FBlikeDispear), 1);
        EXPECT_TRUE(run.panel->RewardPopup->activeSelf());
        EXPECT_TRUE(run.panel->likeCoins->activeSelf());
        EXPECT_FALSE(run.panel->FBlikeButton->activeSelf());
        EXPECT_FALSE(run.panel->Add1000Coins->activeSelf());
        EXPECT_TRUE(run.panel->notAvailable->activeSelf());
        // Time enough for a second payment, had the repeated tap started one.
        run.Seconds(3);
        EXPECT_EQ(ReadPref(keys::TotalCoins), FreeCoinsMenu::kLikeReward);
    }
    // A new engine and panel know nothing of the first run, so the state found here must come from
    // the file.
    Session restarted(prefsFile);
    EXPECT_EQ(restarted.panel->likeDispearState, 1);
    EXPECT_FALSE(restarted.panel->FBlikeButton->activeSelf());
    EXPECT_TRUE(restarted.panel->notAvailable->activeSelf());
    // Aimed at a position, since the button itself is hidden now.
    restarted.TapAt({-3, 0, 10});  // where the like button was
    restarted.Seconds(1.5f);
    EXPECT_EQ(ReadPref(keys::TotalCoins), FreeCoinsMenu::kLikeReward);
    // Still the single launch from the very first tap: neither the repeat nor the tap after the
    // restart opened the page.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(FreeCoinsMenuTest, BackButtonSpritesAndTheRewardPopup) {
    Session run(prefsFile);
    // The middle of the screen, where the camera shows Back at x = 0, y = 0. Given in pixels so
    // that press and release can be checked separately, which Tap does not allow.
    run.input.TouchDown(0, {640, 360});  // the Back button, straight ahead
    run.engine.StepFrames(1);
    EXPECT_TRUE(log.Contains("mouse hit on Back"));
    EXPECT_EQ(run.panel->menuButtonRenders[0]->sprite.name, "Gray");  // pressed
    run.input.TouchUp(0);
    run.engine.StepFrames(1);
    EXPECT_EQ(run.panel->menuButtonRenders[0]->sprite.name, "White");
    EXPECT_TRUE(run.mainUI->activeSelf());
    EXPECT_FALSE(run.panel->gameObject()->activeSelf());

    // Going back closed the panel and showed the main menu; both are put back by hand for the next
    // part.
    run.panel->gameObject()->SetActive(true);
    run.mainUI->SetActive(false);
    // The panel looks at this flag while running, so the popup appears with the next frame. YES
    // must clear the flag along with the popup.
    run.panel->showDailyReward = true;
    run.engine.StepFrames(1);
    EXPECT_TRUE(run.panel->RewardPopup->activeSelf());
    EXPECT_TRUE(run.panel->dailyCoins->activeSelf());
    run.Tap("YES");
    EXPECT_FALSE(run.panel->RewardPopup->activeSelf());
    EXPECT_FALSE(run.panel->dailyCoins->activeSelf());
    EXPECT_FALSE(run.panel->showDailyReward);

    // The key has to do the same as the Back button: main menu on, panel off.
    run.input.KeyDown(KeyCode::Escape);  // the device back key
    run.engine.StepFrames(1);
    EXPECT_TRUE(run.mainUI->activeSelf());
    EXPECT_FALSE(run.panel->gameObject()->activeSelf());
}

TEST_F(FreeCoinsMenuTest, AReleaseAfterADragStaysOnThePanel) {
    Session run(prefsFile);
    run.engine.GetSystem<UISystem>();    // the GUI passes that see the drag, as in the game
    run.input.TouchDown(0, {640, 360});  // the Back button
    run.engine.StepFrames(1);
    // Moves the finger 20 pixels across and 10 down or up between press and release, which makes
    // the touch a drag and no longer a tap.
    run.input.TouchMove(0, {660, 350});
    run.engine.StepFrames(1);
    run.input.TouchUp(0);
    run.engine.StepFrames(1);
    // The same press and release without the move closes the panel in the test above, so the drag
    // alone makes the difference.
    EXPECT_TRUE(run.panel->gameObject()->activeSelf());
    EXPECT_FALSE(run.mainUI->activeSelf());
    EXPECT_EQ(run.panel->menuButtonRenders[0]->sprite.name, "Gray");  // still pressed
}

}  // namespace
}  // namespace strike
