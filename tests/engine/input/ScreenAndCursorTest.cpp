/*
 * Checks that screen and cursor settings are stored by the engine and passed on to whatever input
 * backend is installed. One group works without a backend, one uses a backend that records its
 * calls, and one uses SDL with its dummy video driver to see the real effect. The last test covers
 * the input system coming into being while the engine is already running a phase.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/EngineSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/input/SdlInputBackend.h"

namespace strike {
namespace {

TEST(Screen, StartsAtTheEngineOptionsAndFollowsSetSize) {
    EngineOptions options;
    options.screenWidth = 800;
    options.screenHeight = 480;
    EngineContext engine(options);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 480);
    EXPECT_GT(Screen::dpi(), 0.0f);
    Screen::SetSize(1920, 1080);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
}

// No backend is installed, so this shows that the setting is kept even with no device to apply it.
TEST(Screen, HeadlessSleepTimeoutIsRecorded) {
    EngineContext engine;
    EXPECT_EQ(Screen::sleepTimeout(), Screen::SystemSetting);
    Screen::SetSleepTimeout(Screen::NeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), Screen::NeverSleep);
}

// Records what the input system asks of its device.
class RecordingBackend : public InputBackend {
  public:
    struct CursorState {
        CursorLockMode mode;
        bool visible;
        bool operator==(const CursorState&) const = default;
    };
    // References to vectors owned by the test: the backend itself is handed over to the input
    // system, and the test reads the logs afterwards.
    std::vector<CursorState>& cursor;
    std::vector<int>& sleep;
    RecordingBackend(std::vector<CursorState>& c, std::vector<int>& s) : cursor(c), sleep(s) {}
    void Poll() override {}
    bool touchSupported() const override { return false; }
    void ApplyCursor(CursorLockMode mode, bool visible) override {
        cursor.push_back({mode, visible});
    }
    void ApplySleepTimeout(int timeout) override { sleep.push_back(timeout); }
};

TEST(Cursor, ChangesReachTheBackendOnceEach) {
    EngineContext engine;
    std::vector<RecordingBackend::CursorState> cursor;
    std::vector<int> sleep;
    Cursor::SetVisible(false);  // before any backend: recorded, then applied on install
    engine.GetSystem<InputSystem>().SetBackend(std::make_unique<RecordingBackend>(cursor, sleep));
    Cursor::SetLockState(CursorLockMode::Locked);
    Cursor::SetLockState(CursorLockMode::Locked);
    Screen::SetSleepTimeout(Screen::NeverSleep);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::visible());
    using S = RecordingBackend::CursorState;
    // Installing passes on the state so far, unlocked and hidden. The first lock adds the second
    // entry, and the repeated lock adds none because nothing changed.
    EXPECT_EQ(cursor,
              (std::vector<S>{{CursorLockMode::None, false}, {CursorLockMode::Locked, false}}));
    // The first entry comes from the install as well, which passes on the default before
    // NeverSleep is set.
    EXPECT_EQ(sleep, (std::vector<int>{Screen::SystemSetting, Screen::NeverSleep}));
}

// Stands in for the renderer: SDL video with the dummy driver, no display needed.
class SdlVideo : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before the video subsystem starts, as SDL picks its driver then. The 1
        // replaces a value already set in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    }
    // SDL counts starts of a subsystem, so this pairs with the one in SetUp.
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

TEST_F(SdlVideo, NeverSleepReallyKeepsTheScreenSaverOff) {
    EngineContext engine;
    SdlInputBackend::Install(engine);
    engine.StepFrames(1);
    // SDL turns the screen saver off for every window unless told otherwise.
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "the system setting applies by default";
    Screen::SetSleepTimeout(Screen::NeverSleep);
    // No frame is stepped in between: the setting has to reach SDL at once.
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    Screen::SetSleepTimeout(Screen::SystemSetting);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

// A system whose phase touches the screen first, as a renderer reporting its size does.
class SizeReporter : public EngineSystem {
  public:
    static constexpr SystemStage kStage = SystemStage::Render;
    explicit SizeReporter(EngineContext&) {}
    void Render() override { Screen::SetSize(1024, 600); }
};

// Does nothing in its phases; it is there so that the engine has another system to go through
// besides the one that creates a third.
class Idle : public EngineSystem {
  public:
    static constexpr SystemStage kStage = SystemStage::Content;
    explicit Idle(EngineContext&) {}
};

TEST(InputSystem, MayBeCreatedByAnotherSystemDuringItsPhase) {
    EngineContext engine;
    engine.GetSystem<SizeReporter>();
    engine.GetSystem<Idle>();  // the phase goes on past the system that created one
    // The first frame creates the input system in the middle of the render phase, through SetSize;
    // the second runs with it in place from the start.
    engine.StepFrames(2);
    // FindSystem is used because GetSystem would create the system and so hide that it was
    // missing.
    ASSERT_NE(engine.FindSystem<InputSystem>(), nullptr);
    EXPECT_EQ(Screen::width(), 1024);
}

}  // namespace
}  // namespace strike
