// Start-up and the held background loads: the first-run notice, the loaders that hold their
// scene ready before the switch, the banner holder and the menu and quit buttons. Scenes are
// built in code under the game's build list; each "launch" is a fresh engine on one store.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "game/GameTypes.h"
#include "game/core/AdmobStart.h"
#include "game/core/BannerControl.h"
#include "game/core/BuildList.h"
#include "game/core/JudgeIsFirst.h"
#include "game/core/LoadinMainScene.h"
#include "game/core/LoadingPage.h"
#include "game/core/PrefKeys.h"
#include "game/core/adCall.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "platform/RecordingPhoneHost.h"
#include "tests/support/AsyncLoadWait.h"
#include "tests/support/GameConfigScope.h"

namespace strike {
namespace {

// Converts between counted frames and seconds, on the footing of 60 frames a second.
constexpr float kFrame = 1.0f / 60.0f;

// One launch of the game: a fresh engine whose scenes are made by the functions below.
struct Launch {
    // Both panels start inactive, so a test can see which one JudgeIsFirst brings up. The loader
    // sits on the inactive loading panel, so its load begins only once that panel is shown. The
    // other scenes hold little more than an object named after them, and name is captured by value
    // because the builders run long after the loop has ended.
    Launch() {
        engine.scenes().SetBuildList(GameBuildList());
        SceneManager& scenes = engine.scenes();
        scenes.builders().Register("Notice", [](Scene&) {
            GameObject* notice = GameObject::Create("Notice Panel");
            notice->SetActive(false);
            GameObject* loading = GameObject::Create("Loading Panel");
            loading->SetActive(false);
            loading->AddComponent<LoadinMainScene>();
            JudgeIsFirst* judge = GameObject::Create("JudgeIsFirst")->AddComponent<JudgeIsFirst>();
            judge->NoticePanel = notice;
            judge->LoadingPanel = loading;
        });
        for (const char* name : {"Main", "garage", "Empty"})
            scenes.builders().Register(
                name, [name](Scene&) { GameObject::Create(name + std::string(" Object")); });
        scenes.builders().Register(
            "Start-up", [](Scene&) { GameObject::Create("Start")->AddComponent<AdmobStart>(); });
    }
    std::string scene() { return engine.activeScene().name(); }
    // Runs frames until `loader` has started its load, then waits for the load to be ready.
    void UntilLoadReady(HeldSceneLoader& loader) {
        // Up to 120 frames, about two seconds, are allowed for the start delay, so a loader that
        // never starts fails the test instead of hanging it. The second wait is separate because
        // preparation runs in the background and takes no fixed number of frames.
        for (int i = 0; i < 120 && !loader.asyncOperation; ++i) engine.StepFrames(1);
        ASSERT_TRUE(loader.asyncOperation);
        ASSERT_TRUE(testkit::WaitUntilPrepared(engine, *loader.asyncOperation));
    }
    GameObject* Find(const char* name) { return GameObject::Find(name); }

    EngineContext engine;
    ScriptedInput& input = ScriptedInput::Install(engine);
};

// The store belongs to the fixture and not to a Launch, so saved values carry over from one engine
// to the next within a test, as they would between runs on a phone. The log and the recording host
// span the launches in the same way. PlayerPrefs is pointed at the store before a Launch is made
// and detached before the store goes.
class SceneFlowTest : public ::testing::Test {
  protected:
    SceneFlowTest() {
        RegisterGameTypes();
        PlayerPrefs::Use(&store);
    }
    ~SceneFlowTest() override { PlayerPrefs::Use(nullptr); }

    MemoryPrefsStore store;
    testkit::GameConfigScope config{"{}"};
    RecordingPhoneHost phone;
    LogCapture log;
};

TEST_F(SceneFlowTest, AFreshInstallShowsTheNoticeAndOnceConfirmedARestartGoesStraightToMain) {
    {
        Launch first;
        ASSERT_TRUE(first.engine.scenes().LoadNow("Notice"));
        first.engine.StepFrames(1);
        EXPECT_TRUE(PrefExists(keys::isFirst));
        EXPECT_EQ(ReadPref(keys::isFirst), 1);
        ASSERT_NE(first.Find("Notice Panel"), nullptr);  // shown
        EXPECT_NE(first.Find("AdManager1"), nullptr);    // the older region lookup runs
        first.engine.StepSeconds(5);
        EXPECT_EQ(first.scene(), "Notice");  // nothing goes on before the answer

        // Confirming does three things at once: it stores 0, hides the notice and shows the
        // loading panel, whose loader then starts.
        first.Find("JudgeIsFirst")->GetComponent<JudgeIsFirst>()->setIsFirst();
        EXPECT_EQ(ReadPref(keys::isFirst), 0);
        EXPECT_EQ(first.Find("Notice Panel"), nullptr);
        EXPECT_NE(first.Find("Loading Panel"), nullptr);
        first.UntilLoadReady(*first.Find("Loading Panel")->GetComponent<LoadinMainScene>());
        // Two delays of one second each, plus 0.1 seconds, or six frames, for the switch itself.
        first.engine.StepSeconds(2.1f);  // held, then switched
        EXPECT_EQ(first.scene(), "Main");
    }
    Launch again;
    ASSERT_TRUE(again.engine.scenes().LoadNow("Notice"));
    again.engine.StepFrames(1);
    // A single frame is enough because a confirmed player skips the loading panel and its held
    // load.
    EXPECT_EQ(again.scene(), "Main");
    EXPECT_EQ(ReadPref(keys::isFirst), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SceneFlowTest, TheBackKeyOnTheNoticeDeclinesItThroughTheBridgesQuit) {
    Launch launch;
    ASSERT_TRUE(launch.engine.scenes().LoadNow("Notice"));
    launch.engine.StepFrames(1);
    launch.input.KeyDown(KeyCode::Escape);
    launch.engine.StepFrames(1);
    // The recording host only counts the request, so the engine keeps running and the stored
    // answer can still be read.
    EXPECT_EQ(phone.Count("QuitGame"), 1);
    EXPECT_EQ(ReadPref(keys::isFirst), 1);  // not confirmed
}

struct HeldCase {
    const char* loader;
    const char* target;
};

class HeldLoadTest : public SceneFlowTest, public ::testing::WithParamInterface<HeldCase> {
  protected:
    // Returns the shared base type, so the same timing tests serve both loaders.
    HeldSceneLoader* MakeLoader(GameObject* holder) {
        if (std::string(GetParam().loader) == "LoadingPage")
            return holder->AddComponent<LoadingPage>();
        return holder->AddComponent<LoadinMainScene>();
    }
};

TEST_P(HeldLoadTest, TheSceneSwitchesTwoSecondsAfterTheLoadIsReady) {
    Launch launch;
    ASSERT_TRUE(launch.engine.scenes().LoadNow("Empty"));
    // Held as a Ref because the loader lives in the scene being replaced and is destroyed by the
    // switch.
    Ref<HeldSceneLoader> loader = MakeLoader(GameObject::Create("Loader"));
    // Stops two frames short of the delay, so that rounding in the summed frame times cannot start
    // the load early.
    launch.engine.StepSeconds(HeldSceneLoader::kStartDelay - 2 * kFrame);
    EXPECT_EQ(loader->asyncOperation, nullptr);  // the page shows a moment before loading
    launch.UntilLoadReady(*loader);
    int frames = 0;
    // The scene is tested before the loader is touched, so the loop ends without reading a loader
    // the switch has destroyed. The 600 frame cap, ten seconds, turns a switch that never comes
    // into a failure.
    while (frames < 600 && launch.scene() != GetParam().target) {
        EXPECT_FALSE(loader->asyncOperation->isDone()) << "held, frame " << frames;
        launch.engine.StepFrames(1);
        ++frames;
    }
    // The load is seen ready in the first of these frames; ContinueGame follows one second
    // later, the release one more, and the switch comes at the end of that frame.
    const float held = float(frames) * kFrame;
    // With one second for each delay this is about 120 frames, give or take two.
    EXPECT_NEAR(held, HeldSceneLoader::kContinueDelay + HeldSceneLoader::kReleaseDelay, 2 * kFrame);
}

TEST_P(HeldLoadTest, ALoaderThatOutlivesTheSwitchLogsLoadDoneOnce) {
    Launch launch;
    ASSERT_TRUE(launch.engine.scenes().LoadNow("Empty"));
    GameObject* holder = GameObject::Create("Kept Loader");
    // Without this the switch would destroy the loader, and the plain pointer below could not be
    // read afterwards.
    Object::DontDestroyOnLoad(holder);
    HeldSceneLoader* loader = MakeLoader(holder);
    launch.UntilLoadReady(*loader);
    launch.engine.StepSeconds(2.1f);
    EXPECT_EQ(launch.scene(), GetParam().target);
    EXPECT_TRUE(loader->done);
    EXPECT_TRUE(loader->asyncOperation->isDone());
    // A further second of frames gives a loader that logged on every update the chance to show
    // itself, so the count of one has meaning.
    launch.engine.StepSeconds(1);
    EXPECT_EQ(log.Count(LogLevel::Info, "load done"), 1);
}

INSTANTIATE_TEST_SUITE_P(Loaders, HeldLoadTest,
                         ::testing::Values(HeldCase{"LoadinMainScene", "Main"},
                                           HeldCase{"LoadingPage", "garage"}),
                         [](const auto& info) { return std::string(info.param.loader); });

TEST_F(SceneFlowTest, StartUpMakesOneKeptBannerHolderAndLoadsMain) {
    Launch launch;
    ASSERT_TRUE(launch.engine.scenes().LoadNow("Start-up"));
    launch.engine.StepFrames(2);
    EXPECT_EQ(launch.scene(), "Main");
    GameObject* holder = launch.Find(AdmobStart::kBannerHolder);
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder->GetComponent<BannerControl>(), nullptr);

    // The second visit creates a new AdmobStart, which has to notice the holder kept from the
    // first.
    launch.engine.scenes().LoadNow("Start-up");  // back through start-up: still one holder
    launch.engine.StepFrames(2);
    EXPECT_EQ(launch.scene(), "Main");
    int holders = 0;
    // Find returns a single object and would hide a duplicate, so the roots of the persistent
    // scene are counted by name.
    for (const auto& root : launch.engine.persistentScene().roots())
        holders += root->name == AdmobStart::kBannerHolder;
    EXPECT_EQ(holders, 1);
}

TEST_F(SceneFlowTest, TheMenuButtonLoadsBuildPositionOneAndQuitGoesThroughTheBridge) {
    Launch launch;
    ASSERT_TRUE(launch.engine.scenes().LoadNow("Empty"));
    adCall* buttons = GameObject::Create("Buttons")->AddComponent<adCall>();
    buttons->Quit();
    EXPECT_EQ(phone.Count("QuitGame"), 1);
    // Still possible after Quit, because the recording host notes the request without ending
    // anything. The load takes effect during the next frame, hence the step before the check.
    buttons->LoadMenu();
    launch.engine.StepFrames(1);
    // The expected name is taken from the build list by position, so the test follows the list if
    // its scenes are renamed.
    EXPECT_EQ(launch.scene(), launch.engine.scenes().buildList()[kMenuBuildPosition]);
}

}  // namespace
}  // namespace strike
