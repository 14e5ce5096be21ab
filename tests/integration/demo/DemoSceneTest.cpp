// The demo scene from data/, driven by scripted touches as a player would use it.
#include <gtest/gtest.h>

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AnimationFiles.h"
#include "engine/data/GameData.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UISystem.h"
#include "game/GameTypes.h"

namespace strike {
namespace {

// Runs the "Demo" scene with its animations on a headless engine and feeds it touches by finger
// number. Every test starts from a newly loaded scene that has run two frames, then alternates
// input with stepped frames, because the engine handles touches only as frames run. Results are
// read from the captured log, the audio voice count and object positions.
const std::filesystem::path kGameData = std::filesystem::path(STRIKE_SOURCE_DIR) / "data";

class DemoSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        UseGameData(engine, kGameData);
        LoadAnimationFiles(engine.GetSystem<AnimationSystem>().library(), kGameData / "animations");
        engine.GetSystem<UISystem>();
        ASSERT_TRUE(engine.scenes().LoadNow("Demo"));
        engine.StepFrames(2);
    }
    EngineContext engine;  // 1280 x 720
    ScriptedInput& input = ScriptedInput::Install(engine);
    LogCapture log;
};

TEST_F(DemoSceneTest, TheButtonPrintsItsEventsAndClicks) {
    // Compared with a count taken beforehand, because the scene may already be playing sounds of
    // its own.
    const std::size_t voicesBefore = engine.GetSystem<AudioSystem>().voiceCount();
    input.TouchDown(0, {960, 150});  // inside the button, bottom right
    engine.StepFrames(2);
    EXPECT_TRUE(log.Contains("Demo Button: pressed"));
    EXPECT_GT(engine.GetSystem<AudioSystem>().voiceCount(), voicesBefore);
    // The finger lifts where it went down, inside the button, so the release also counts as a
    // click.
    input.TouchUp(0);
    engine.StepFrames(2);
    EXPECT_TRUE(log.Contains("Demo Button: released"));
    EXPECT_TRUE(log.Contains("Demo Button: clicked"));
}

TEST_F(DemoSceneTest, TheStickAndTheTouchButtonWorkWithTwoFingersAtOnce) {
    input.TouchDown(0, {200, 200});
    input.TouchDown(1, {1180, 250});  // the jump button
    engine.StepFrames(1);
    // Finger 0 drags 90 pixels up while finger 1 stays on the jump button, so both controls have
    // to follow their own finger in the same frames.
    input.TouchMove(0, {200, 290});
    engine.StepFrames(2);
    EXPECT_TRUE(log.Contains("Move_Turn_Joystick move start"));
    EXPECT_TRUE(log.Contains("Jump: pressed"));
    input.TouchUp(0);
    input.TouchUp(1);
    engine.StepFrames(2);
    EXPECT_TRUE(log.Contains("Move_Turn_Joystick move end"));
    EXPECT_TRUE(log.Contains("Jump: released"));
}

TEST_F(DemoSceneTest, TheAnimatedCubeMoves) {
    Transform* cube = GameObject::Find("Bobbing Cube")->transform();
    // The start height is taken after the two frames of SetUp. The later check is a single sample,
    // so the half second is tied to the timing of the animation.
    const float y0 = cube->localPosition().y;
    engine.StepSeconds(0.5f);
    EXPECT_GT(cube->localPosition().y, y0 + 0.1f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace strike
