/*
 * Drives the input system with scripted keys and axes and checks what game code reads back. A test
 * queues events on the script, steps the engine so that a frame takes them in, and then queries
 * Input; nothing is read before such a step. Covered are the one-frame press and release edges,
 * the smoothing of key axes, and how keys and a stick combine on the same axis.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace strike {
namespace {

class KeysAndAxesTest : public ::testing::Test {
  protected:
    EngineContext engine;
    // Must stay below engine: members are initialised in order of declaration, and Install needs a
    // constructed engine.
    ScriptedInput& script = ScriptedInput::Install(engine);

    // Bundles the three queries so that one comparison covers them all and a wrong combination
    // cannot slip through.
    struct Edges {
        bool down, held, up;
        bool operator==(const Edges&) const = default;
    };
    static Edges EdgesOf(KeyCode k) {
        return {Input::GetKeyDown(k), Input::GetKey(k), Input::GetKeyUp(k)};
    }
};

TEST_F(KeysAndAxesTest, KeyEdgesLastOneFrameAndHoldLastsUntilRelease) {
    script.KeyDown(KeyCode::Space);
    engine.StepFrames(1);
    EXPECT_EQ(EdgesOf(KeyCode::Space), (Edges{true, true, false}));
    engine.StepFrames(1);
    EXPECT_EQ(EdgesOf(KeyCode::Space), (Edges{false, true, false}));
    script.KeyDown(KeyCode::Space);  // already held: no second press
    engine.StepFrames(1);
    EXPECT_EQ(EdgesOf(KeyCode::Space), (Edges{false, true, false}));
    script.KeyUp(KeyCode::Space);
    engine.StepFrames(1);
    EXPECT_EQ(EdgesOf(KeyCode::Space), (Edges{false, false, true}));
    engine.StepFrames(1);
    EXPECT_EQ(EdgesOf(KeyCode::Space), (Edges{false, false, false}));
    EXPECT_EQ(EdgesOf(KeyCode::Return), (Edges{false, false, false}));
}

// Three events for one key take three frames: press, release, press again. Handling them all in
// the first frame would lose the tap for code that polls once a frame.
TEST_F(KeysAndAxesTest, PressAndReleaseBetweenFramesIsHeldForOneFrame) {
    script.KeyDown(KeyCode::R);
    script.KeyUp(KeyCode::R);
    script.KeyDown(KeyCode::R);  // waits behind the release
    engine.StepFrames(1);
    EXPECT_EQ(EdgesOf(KeyCode::R), (Edges{true, true, false}));
    engine.StepFrames(1);
    EXPECT_EQ(EdgesOf(KeyCode::R), (Edges{false, false, true}));
    engine.StepFrames(1);
    EXPECT_EQ(EdgesOf(KeyCode::R), (Edges{true, true, false}));
}

TEST_F(KeysAndAxesTest, MouseButtonsAreKeys) {
    script.KeyDown(KeyCode::Mouse1);
    engine.StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(KeysAndAxesTest, BackKeyIsEscapeOrTheGamepadBackButtonForOneFrame) {
    for (KeyCode k : {KeyCode::Escape, kGamepadBack}) {
        script.KeyDown(k);
        engine.StepFrames(1);
        EXPECT_TRUE(Input::backKeyDown());
        engine.StepFrames(1);
        EXPECT_FALSE(Input::backKeyDown()) << "only the frame it is pressed";
        // Released and stepped so that the next key starts from a state with nothing held.
        script.KeyUp(k);
        engine.StepFrames(1);
    }
    script.KeyDown(KeyCode::Backspace);
    engine.StepFrames(1);
    EXPECT_FALSE(Input::backKeyDown());
}

TEST_F(KeysAndAxesTest, HorizontalAndVerticalFollowTheKeys) {
    struct Case {
        KeyCode key;
        const char* axis;
        float raw;
    };
    const Case cases[] = {{KeyCode::D, "Horizontal", 1},  {KeyCode::RightArrow, "Horizontal", 1},
                          {KeyCode::A, "Horizontal", -1}, {KeyCode::LeftArrow, "Horizontal", -1},
                          {KeyCode::W, "Vertical", 1},    {KeyCode::UpArrow, "Vertical", 1},
                          {KeyCode::S, "Vertical", -1},   {KeyCode::DownArrow, "Vertical", -1}};
    for (const Case& c : cases) {
        script.KeyDown(c.key);
        engine.StepFrames(1);
        EXPECT_EQ(Input::GetAxisRaw(c.axis), c.raw) << c.axis;
        engine.StepSeconds(0.5f);  // smoothing reaches the key's value within 1/3 s
        // Compared exactly, so smoothing has to stop on the target and neither overshoot it nor
        // merely come close.
        EXPECT_EQ(Input::GetAxis(c.axis), c.raw) << c.axis;
        script.KeyUp(c.key);
        engine.StepSeconds(0.5f);
        EXPECT_EQ(Input::GetAxis(c.axis), 0.0f) << c.axis;
    }
}

TEST_F(KeysAndAxesTest, KeyAxisIsSmoothedAndSnapsBackOnReversal) {
    script.KeyDown(KeyCode::D);
    engine.StepFrames(6);  // five frame steps of smoothing at 3 per second
    // The first of the six frames takes in the press without moving the axis yet. The other five
    // add 3/60 = 0.05 each, giving 0.25.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 5 * 3.0f / 60.0f, 1e-4);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);

    script.KeyUp(KeyCode::D);
    script.KeyDown(KeyCode::A);
    engine.StepFrames(1);
    // Reversing drops to 0 first, then heads for -1: never a moment still to the right.
    EXPECT_LE(Input::GetAxis("Horizontal"), 0.0f);
    // A step is 0.05, so the bound of -0.1 leaves room for one step past zero. Without the snap
    // the axis would still be near 0.2 and fail the check above.
    EXPECT_GT(Input::GetAxis("Horizontal"), -0.1f);

    // A is still held from before, so the raw values +1 and -1 add up to 0.
    script.KeyDown(KeyCode::D);  // both held cancel out
    engine.StepFrames(1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(KeysAndAxesTest, StickWinsWhenFurtherFromZeroThanTheKeys) {
    script.SetAxis("Vertical", 0.4f);
    engine.StepFrames(1);
    // The full 0.4 is there after one frame, so the stick is not smoothed; at the key rate a frame
    // would add just 0.05.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.4f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.4f);
    script.KeyDown(KeyCode::S);
    engine.StepSeconds(0.5f);
    // The stick still reads 0.4, but the key's -1 is further from zero and decides both the raw
    // and the smoothed value.
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), -1.0f);
}

TEST_F(KeysAndAxesTest, ScriptedAxesHoldTheirValueAndUnknownNamesLogOnce) {
    script.SetAxis("Mouse X", 2.5f);
    script.SetAxis("Throttle", 0.75f);
    // Several frames pass without the axes being set again, so a value that lasted a single frame
    // would be gone.
    engine.StepFrames(3);
    // Above 1, so scripted values are not clamped to the range that keys give.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.5f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Throttle"), 0.75f);
    // Never scripted, but a known axis: it reads as 0.
    EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);

    LogCapture log;
    // Misspelled on purpose. The two reads go through different functions, yet must produce one
    // error between them.
    EXPECT_EQ(Input::GetAxis("Horizonal"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Horizonal"), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "Horizonal"), 1);
}

}  // namespace
}  // namespace strike
