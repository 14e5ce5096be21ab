// The way in, as the game boots with its real data and a saved store of its own: a first
// launch shows the notice, agreeing loads the menu, play opens the shop's place beside the
// difficulty panel's place, and a later launch goes straight to the menu.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/GameBoot.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "game/core/LoadinMainScene.h"
#include "game/core/PrefKeys.h"
#include "game/menus/MainMenu.h"
#include "tests/platform/prefs/TempDir.h"
#include "tests/support/AsyncLoadWait.h"

namespace strike {
namespace {

const std::filesystem::path kGameData = std::filesystem::path(STRIKE_SOURCE_DIR) / "data";

// One start of the game, headless, on the player's data directory.
struct Start {
    explicit Start(const std::filesystem::path& dataDir) {
        cmd.headless = true;
        cmd.dataDir = dataDir.string();
        EXPECT_TRUE(InstallGameConfig(kGameData));
        boot.emplace(cmd, kGameData, true);
        boot->engine->GetSystem<UISystem>();
        input = &ScriptedInput::Install(*boot->engine);
        const std::string first = boot->StartScene(cmd);
        EXPECT_EQ(first, "Notice");
        EXPECT_EQ(boot->LoadStartScene(first), 0);
    }
    EngineContext& engine() { return *boot->engine; }
    std::string scene() { return engine().activeScene().name(); }
    void Tap(Vector2 at) {
        input->TouchDown(0, at);
        engine().StepFrames(1);
        input->TouchUp(0);
        engine().StepFrames(1);
    }
    void TapWorld(const char* name) {
        GameObject* target = GameObject::Find(name);
        ASSERT_NE(target, nullptr) << name;
        const Vector3 p = Camera::main()->WorldToScreenPoint(target->transform()->position());
        Tap({p.x, p.y});
    }
    bool Root(const char* name, bool active) {
        for (const auto& root : engine().activeScene().roots())
            if (root->name == name) return root->activeSelf() == active;
        return false;
    }

    CommandLine cmd;
    std::optional<GameBoot> boot;
    ScriptedInput* input = nullptr;
};

TEST(StartUpFlowTest, NoticeThenMenuThenPlayReachesTheShopAndTheDifficultyPanelsPlace) {
    test::TempDir dataDir;
    LogCapture log;
    {
        Start first(dataDir.Path());
        first.engine().StepFrames(2);
        ASSERT_NE(GameObject::Find("Canvas/Notice"), nullptr);  // a first launch
        first.Tap({790, 136});  // "同意并继续 Agree", bottom right of the notice
        EXPECT_EQ(ReadPref(keys::isFirst), 0);
        LoadinMainScene* loader =
            GameObject::Find("Canvas/Loading")->GetComponent<LoadinMainScene>();
        ASSERT_NE(loader, nullptr);
        for (int i = 0; i < 120 && !loader->asyncOperation; ++i) first.engine().StepFrames(1);
        ASSERT_TRUE(loader->asyncOperation);
        ASSERT_TRUE(testkit::WaitUntilPrepared(first.engine(), *loader->asyncOperation));
        first.engine().StepSeconds(2.1f);
        ASSERT_EQ(first.scene(), "Main");
        first.engine().StepFrames(2);

        ASSERT_TRUE(first.Root("CarSelection", false));  // the places the shop work fills
        ASSERT_TRUE(first.Root("LevelSelection", false));
        first.TapWorld("MainMenu/Play");
        EXPECT_TRUE(first.Root("CarSelection", true));
        EXPECT_TRUE(first.Root("MainMenu", false));
        EXPECT_TRUE(first.Root("LevelSelection", false));  // opened by the shop's own play
        EXPECT_TRUE(
            GameObject::Find("Backdrop/Hero")->GetComponent<Animator>()->GetBool("SelectionBool"));
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
    Start again(dataDir.Path());
    again.engine().StepFrames(1);
    EXPECT_EQ(again.scene(), "Main");  // straight on, the notice never shown
    again.engine().StepFrames(2);

    again.input->KeyDown(KeyCode::Escape);  // the back key: the quit dialog
    again.engine().StepFrames(1);
    EXPECT_NE(GameObject::Find("MainMenu/QuitUI"), nullptr);
    again.TapWorld("MainMenu/QuitUI/QuitNO");
    EXPECT_EQ(GameObject::Find("MainMenu/QuitUI"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace strike
