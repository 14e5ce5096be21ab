// The level map's loading screen and start control: the bar that fills in a fixed number of
// frames over a load that may take longer, its drawing in pixel and screen-fraction modes,
// and the start control that waits for a tapped level. The mission scene comes from a source
// whose preparation the test holds back and lets go.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/GameData.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AndroidTool.h"
#include "game/core/JumpScene.h"
#include "game/core/LoadingComponent.h"
#include "game/menus/CheckTouch.h"
#include "game/menus/MapLevel.h"
#include "tests/support/AsyncLoadWait.h"
#include "tests/support/GameAdsFixture.h"

namespace strike {
namespace {

// The scene "Mission", whose preparation waits until Open().
class HeldBackSource : public SceneSource {
  public:
    HeldBackSource() : gate_(opened_.get_future().share()) {}
    void Open() { opened_.set_value(); }
    bool Has(std::string_view name) const override { return name == "Mission"; }
    std::shared_ptr<Prepared> Prepare(std::string_view) const override {
        gate_.wait();
        return std::make_shared<Prepared>();
    }
    void Build(const Prepared&, Scene&) const override { GameObject::Create("Mission Root"); }

  private:
    std::promise<void> opened_;
    std::shared_future<void> gate_;
};

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

class LoadingScreenTest : public testkit::GameAdsFixture {
  protected:
    LoadingScreenTest() {
        engine.GetSystem<UISystem>();
        engine.scenes().AddSource(source);
        engine.scenes().builders().Register("Map", [](Scene&) {
            for (const char* name : {"Canvas", "NextL", "BACK", "LastL"}) GameObject::Create(name);
            GameObject::Create(JumpScene::kLevelsMap)->AddComponent<LoadingComponent>();
            GameObject::Create("Start")->AddComponent<JumpScene>();
        });
        engine.scenes().LoadNow("Map");
        loading = GameObject::Find(JumpScene::kLevelsMap)->GetComponent<LoadingComponent>();
        engine.StepFrames(1);
    }
    ~LoadingScreenTest() override {
        if (!opened) source->Open();  // no worker may be left waiting
        MapLevel::isGetLevelName = false;
    }
    void Open() {
        source->Open();
        opened = true;
    }
    std::string ActiveScene() { return engine.activeScene().name(); }
    // The text commands of the last interface pass with exactly this text.
    std::vector<UIDrawCommand> Texts(const std::string& text) {
        std::vector<UIDrawCommand> out;
        for (const UIDrawCommand& c : engine.GetSystem<UISystem>().drawList().commands())
            if (c.kind == UIDrawKind::Text && c.text == text) out.push_back(c);
        return out;
    }
    std::vector<UIDrawCommand> QuadsOf(const Asset<Texture>& texture) {
        std::vector<UIDrawCommand> out;
        for (const UIDrawCommand& c : engine.GetSystem<UISystem>().drawList().commands())
            if (c.kind == UIDrawKind::Fan && c.texture == texture.get()) out.push_back(c);
        return out;
    }

    std::shared_ptr<HeldBackSource> source = std::make_shared<HeldBackSource>();
    bool opened = false;
    Ref<LoadingComponent> loading;
};

TEST_F(LoadingScreenTest, PreparingHidesTheMapAndItsButtons) {
    loading->LoadNextLevel("Mission");
    for (const char* name : {"Canvas", "NextL", "BACK", "LastL"})
        EXPECT_EQ(GameObject::Find(name), nullptr) << name;
    EXPECT_EQ(loading->levelName, "Mission");
    EXPECT_EQ(loading->transform()->position(), Vector3(0, 0, 100));
    EXPECT_EQ(loading->transform()->localScale(), Vector3::zero());
    engine.StepFrames(5);
    EXPECT_TRUE(engine.GetSystem<UISystem>().drawList().commands().empty());  // no load yet
}

TEST_F(LoadingScreenTest, TheLoadingSoundLoopsFromTheMomentTheScreenIsPrepared) {
    LoadingComponent* screen = GameObject::Create("Screen")->AddComponent<LoadingComponent>();
    screen->loadingAudio = engine.GetSystem<AssetRegistry>().Get<AudioClip>("MusicMenu");
    engine.StepFrames(1);
    AudioSource* sound = screen->GetComponent<AudioSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->loop);
    EXPECT_FALSE(sound->isPlaying());
    screen->LoadNextLevel("Mission");
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_EQ(sound->clip.name, "MusicMenu");
}

TEST_F(LoadingScreenTest, TheBarShowsAHundredPercentAfterAHundredFramesThoughTheLoadIsSlower) {
    loading->LoadNextLevel("Mission");
    loading->Jump();
    engine.StepFrames(LoadingComponent::kFrames - 1);
    EXPECT_EQ(loading->displayProgress, LoadingComponent::kFrames - 1);
    engine.StepFrames(1);
    EXPECT_EQ(loading->displayProgress, 100);
    engine.StepFrames(1);  // drawn by the next frame
    EXPECT_EQ(Texts("100%").size(), 1u);
    engine.StepFrames(60);  // the load is still being prepared: the bar waits, full
    EXPECT_EQ(ActiveScene(), "Map");
    EXPECT_EQ(loading->displayProgress, 100);

    std::shared_ptr<AsyncOperation> op = loading->asy;  // switches as soon as it is ready
    Open();
    ASSERT_TRUE(testkit::WaitUntilPrepared(engine, *op));
    engine.StepFrames(1);
    EXPECT_EQ(ActiveScene(), "Mission");
    EXPECT_TRUE(op->isDone());
}

TEST_F(LoadingScreenTest, AQuickLoadStillWaitsForTheFullBar) {
    Open();
    loading->LoadNextLevel("Mission");
    loading->Jump();
    ASSERT_TRUE(testkit::WaitUntilPrepared(engine, *loading->asy));
    engine.StepFrames(LoadingComponent::kFrames);
    EXPECT_EQ(ActiveScene(), "Map");  // released at the end of the hundredth frame
    engine.StepFrames(1);
    EXPECT_EQ(ActiveScene(), "Mission");
}

struct DrawCase {
    const char* name;
    bool normalized;
    Vector2 position;
    Vector2 expectedTopLeft;  // pixels from the top left
    float textAbove;          // how far above the bar the loading text sits while loading
    int percentSize;          // the percentage's font size while loading
};

class LoadingDrawTest : public LoadingScreenTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(LoadingDrawTest, TheBarTextAndPercentageArePlacedByTheMode) {
    const DrawCase& c = GetParam();
    AssetRegistry& assets = engine.GetSystem<AssetRegistry>();
    // Its styles are made when it first runs: a screen of its own with these settings.
    Object::Destroy(loading->gameObject());
    loading = GameObject::Create("Screen")->AddComponent<LoadingComponent>();
    loading->loadingBarImage = assets.Get<Texture>("BarFill");
    loading->emptyBarImage = assets.Get<Texture>("BarEmpty");
    loading->loadingBackground = assets.Get<Texture>("LoadingArt");
    loading->loadingTextSize = 30;
    loading->loadingTextColor = Color(1, 0.8f, 0.2f);
    loading->normalized = c.normalized;
    loading->loadingBarPosition = c.position;
    engine.StepFrames(1);
    loading->LoadNextLevel("Mission");
    loading->Jump();
    engine.StepFrames(41);  // 40 frame ends, and the drawing of the frame after them

    const float x = c.expectedTopLeft.x, y = c.expectedTopLeft.y, w = 1280 - 2 * x, h = 25;
    const std::vector<UIDrawCommand> art = QuadsOf(loading->loadingBackground);
    ASSERT_EQ(art.size(), 1u);
    ExpectRect(art[0].rect, Rect(0, 0, 1280, 720));
    const std::vector<UIDrawCommand> empty = QuadsOf(loading->emptyBarImage);
    const std::vector<UIDrawCommand> fill = QuadsOf(loading->loadingBarImage);
    ASSERT_EQ(empty.size(), 1u);
    ASSERT_EQ(fill.size(), 1u);
    // The draw list counts from the bottom left.
    ExpectRect(empty[0].rect, Rect(x, 720 - y - h, w, h));
    ExpectRect(fill[0].rect, Rect(x, 720 - y - h, w * 0.4f, h));

    const std::vector<UIDrawCommand> text = Texts("Loading Now...");
    ASSERT_EQ(text.size(), 1u);
    ExpectRect(text[0].rect, Rect(640, 720 - (y - c.textAbove) - 50, 50, 50));
    EXPECT_EQ(text[0].color, loading->loadingTextColor);
    EXPECT_EQ(text[0].textStyle.fontSize, 30);
    const std::vector<UIDrawCommand> percent = Texts("40%");
    ASSERT_EQ(percent.size(), 1u);
    ExpectRect(percent[0].rect, Rect(x, 720 - y - h, w, h));
    EXPECT_EQ(percent[0].textStyle.fontSize, c.percentSize);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LoadingDrawTest,
    ::testing::Values(
        // Pixels: the text sits 20 above the bar while loading, the percentage in the plain
        // style of the empty bar.
        DrawCase{"Pixels", false, {100, 600}, {100, 600}, 20, GUIStyle::kDefaultFontSize},
        // Fractions of the screen: 50 above in both states, the percentage as the text.
        DrawCase{"Fractions", true, {0.1f, 0.8f}, {128, 576}, 50, 30},
        // Fractions past the screen are brought back onto it.
        DrawCase{"FractionsClamped", true, {-0.5f, 1.5f}, {0, 720}, 50, 30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingScreenTest, OnceLoadedTheScreenEndsAfterItsStartDelay) {
    Object::DontDestroyOnLoad(loading->gameObject());  // kept, so its end can be seen
    Open();
    loading->LoadNextLevel("Mission");
    loading->Jump();
    ASSERT_TRUE(testkit::WaitUntilPrepared(engine, *loading->asy));
    engine.StepFrames(LoadingComponent::kFrames + 1);
    ASSERT_EQ(ActiveScene(), "Mission");
    engine.StepFrames(1);
    // Loaded, in pixel mode: the text moves up to 50 above the bar (which is at 0, 0) and the
    // percentage takes the text style.
    const std::vector<UIDrawCommand> text = Texts("Loading Now...");
    ASSERT_EQ(text.size(), 1u);
    ExpectRect(text[0].rect, Rect(640, 720 - (0 - 50) - 50, 50, 50));
    ASSERT_EQ(Texts("100%").size(), 1u);
    EXPECT_EQ(Texts("100%")[0].textStyle.fontSize, loading->loadingTextSize);
    engine.StepSeconds(loading->startDelay - 0.2f);
    EXPECT_TRUE(loading);
    engine.StepSeconds(0.2f);
    EXPECT_FALSE(loading);
}

TEST_F(LoadingScreenTest, TheStartControlWaitsForATappedLevelInAdLightMode) {
    ASSERT_TRUE(AndroidTool::single().ShieldAddress);  // the lookup has not cleared it
    JumpScene* start = GameObject::Find("Start")->GetComponent<JumpScene>();
    loading->LoadNextLevel("Mission");
    start->onClickJumpBtn();
    start->onClickJumpBtn();  // a second press waits in place of the first
    engine.StepFrames(30);
    EXPECT_EQ(loading->asy, nullptr);
    MapLevel::isGetLevelName = true;
    engine.StepFrames(10);
    EXPECT_FALSE(MapLevel::isGetLevelName);
    ASSERT_NE(loading->asy, nullptr);
    EXPECT_LE(loading->displayProgress, 10);   // one bar filling, not two
    EXPECT_EQ(CheckTouch::Instance, nullptr);  // no chest in ad-light mode
}

TEST_F(LoadingScreenTest, OutsideAdLightModeTheChestComesFirst) {
    UseGameData(engine, std::filesystem::path(STRIKE_SOURCE_DIR) / "data");
    AndroidTool::single().ShieldAddress = false;
    MapLevel::isGetLevelName = true;
    loading->LoadNextLevel("Mission");
    GameObject::Find("Start")->GetComponent<JumpScene>()->onClickJumpBtn();
    ASSERT_TRUE(CheckTouch::Instance);
    engine.StepFrames(20);
    EXPECT_EQ(loading->asy, nullptr);  // the chest is still open
    CheckTouch::Instance->Close();
    EXPECT_NE(loading->asy, nullptr);
    EXPECT_FALSE(MapLevel::isGetLevelName);
}

}  // namespace
}  // namespace strike
