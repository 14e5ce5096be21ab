/*
 * Checks how the input system turns scripted finger and key actions into per-frame state: touch
 * phases, deltas, tap counts, the emulated mouse and cancellation. A test issues actions on the
 * scripted backend, steps a frame and reads Input; an action shows up in the next frame at the
 * earliest. The script can also hold timeline entries that run by themselves at a given frame or
 * time. The last test leaves the fixture out to see what Input reports with no backend at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

namespace strike {
namespace {

class TouchPhaseTest : public ::testing::Test {
  protected:
    EngineContext engine;
    // Depends on engine being declared above it, because Install needs the engine already
    // constructed.
    ScriptedInput& script = ScriptedInput::Install(engine);

    // Runs one frame and returns the touches it saw.
    std::vector<Touch> Frame() {
        engine.StepFrames(1);
        return Input::touches();
    }
};

TEST_F(TouchPhaseTest, FingerGoesThroughBeganMovedStationaryEndedThenDisappears) {
    script.TouchDown(3, {100, 200});
    auto t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fingerId, 3);
    EXPECT_EQ(t[0].phase, TouchPhase::Began);
    EXPECT_EQ(t[0].position, Vector2(100, 200));
    EXPECT_EQ(t[0].deltaPosition, Vector2::zero());

    script.TouchMove(3, {130, 190});
    t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Moved);
    // Measured from the last reported position: (130 - 100, 190 - 200).
    EXPECT_EQ(t[0].deltaPosition, Vector2(30, -10));

    t = Frame();  // held still
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(t[0].deltaPosition, Vector2::zero());

    script.TouchMove(3, {130, 190});  // a move to the same place is no move
    EXPECT_EQ(Frame()[0].phase, TouchPhase::Stationary);

    script.TouchUp(3);
    t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    // TouchUp carries no position, so the ended touch keeps the last one it had.
    EXPECT_EQ(t[0].position, Vector2(130, 190));

    EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(TouchPhaseTest, TwoFingersAtOnceKeepTheirOwnPhases) {
    script.TouchDown(0, {100, 100});
    Frame();
    script.TouchDown(1, {900, 400});
    script.TouchMove(0, {120, 100});
    auto t = Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    script.TouchUp(0);
    t = Frame();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    EXPECT_EQ(t[1].phase, TouchPhase::Stationary);
    t = Frame();
    ASSERT_EQ(t.size(), 1u);
    // Once the ended finger leaves the list, finger 1 moves down to index 0. Index and fingerId
    // are not interchangeable.
    EXPECT_EQ(t[0].fingerId, 1);
}

// A frame shows one phase per finger. When down and up arrive together, the lift is held back one
// frame so that neither Began nor Ended is lost.
TEST_F(TouchPhaseTest, TapBetweenTwoFramesIsSeenAsBeganThenEnded) {
    script.TouchDown(0, {50, 60});
    script.TouchUp(0);
    EXPECT_EQ(Frame().at(0).phase, TouchPhase::Began);
    EXPECT_EQ(Frame().at(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Frame().empty());

    // A second tap of the same finger in the frame its first one ends waits its turn.
    script.TouchDown(0, {50, 60});
    script.TouchUp(0);
    Frame();
    // The first tap's lift is still waiting here, so the new landing has to queue behind it: the
    // next frame shows Ended and the one after shows Began at the new position.
    script.TouchDown(0, {52, 61});
    auto t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Began);
    EXPECT_EQ(t[0].position, Vector2(52, 61));
}

TEST_F(TouchPhaseTest, CanceledFingerLastsOneFrame) {
    script.TouchDown(2, {10, 10});
    Frame();
    script.TouchCancel(2);
    EXPECT_EQ(Frame().at(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(TouchPhaseTest, QuickTapsAtOnePlaceCountUp) {
    struct Case {
        Vector2 second;
        int idleFrames;  // frames between the first lift and the second landing
        int expected;
    };
    // 60 frames per second: 0.3 s is 18 frames.
    const Case cases[] = {
        {{100, 100}, 3, 2}, {{110, 95}, 3, 2}, {{300, 100}, 3, 1}, {{100, 100}, 30, 1}};
    // The point (110, 95) is about 11 away from the first tap and still counts as the same place,
    // while (300, 100) is 200 away and starts over. Thirty idle frames are 0.5 s, past the 0.3 s
    // limit.
    for (const Case& c : cases) {
        script.TouchDown(0, {100, 100});
        Frame();
        script.TouchUp(0);
        Frame();
        engine.StepFrames(c.idleFrames);
        script.TouchDown(0, c.second);
        EXPECT_EQ(Frame().at(0).tapCount, c.expected) << c.second << " after " << c.idleFrames;
        script.TouchUp(0);
        // A full second of idling breaks the tap chain, so the next case starts counting from 1
        // again.
        engine.StepFrames(60);
    }
}

TEST_F(TouchPhaseTest, DeltaTimeIsRealTimeSinceTheTouchLastChanged) {
    script.TouchDown(0, {0, 0});
    EXPECT_FLOAT_EQ(Frame().at(0).deltaTime, 0.0f);
    // Stationary frames do not restart the clock: these two plus the frame of the move make 3 / 60
    // s.
    engine.StepFrames(2);  // stationary
    script.TouchMove(0, {5, 0});
    EXPECT_NEAR(Frame().at(0).deltaTime, 3.0f / 60.0f, 1e-5);
    script.TouchMove(0, {9, 0});
    EXPECT_NEAR(Frame().at(0).deltaTime, 1.0f / 60.0f, 1e-5);
}

TEST_F(TouchPhaseTest, FirstFingerDrivesThePointerAndMouseButtonZero) {
    script.TouchDown(0, {400, 300});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // mousePosition is a Vector3, so the conversion drops z before comparing.
    EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(400, 300));

    script.TouchDown(1, {800, 100});  // a second finger does not take the pointer
    script.TouchMove(0, {420, 310});
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(420, 310));

    script.TouchUp(0);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));  // finger 1 is still down, but not first
}

TEST_F(TouchPhaseTest, WithMultiTouchOffOnlyTheFirstFingerIsReported) {
    Input::SetMultiTouchEnabled(false);
    script.TouchDown(0, {1, 1});
    script.TouchDown(1, {2, 2});
    EXPECT_EQ(Frame().size(), 1u);
    // A finger turned away when it landed stays ignored for its later moves too.
    script.TouchMove(1, {3, 3});
    auto t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fingerId, 0);

    // Every finger lifts and a new one lands, all before the next frame: it is the only one
    // down, so it counts.
    script.TouchUp(1);
    script.TouchUp(0);
    script.TouchDown(2, {4, 4});
    t = Frame();
    // Two entries are right even with multi-touch off: one is the old finger's last frame and the
    // other is the new finger's first, and only one finger is actually down.
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    EXPECT_EQ(t[1].fingerId, 2);
    EXPECT_EQ(t[1].phase, TouchPhase::Began);
}

TEST_F(TouchPhaseTest, TimelineRunsAtItsFrameAndTime) {
    script.At(2, [&] { script.TouchDown(0, {10, 10}); });
    script.At(4, [&] { script.TouchMove(0, {20, 10}); });
    // At 60 frames per second 0.1 s is frame 6, counting from 0, which is index 6 in the expected
    // list.
    script.AtTime(0.1f, [&] { script.TouchUp(0); });  // frame 6 begins at 0.1 s
    std::vector<TouchPhase> seen;
    for (int i = 0; i < 8; ++i) {
        auto t = Frame();
        // TouchPhase(-1) is no real phase; it marks a frame without touches so that the list keeps
        // one entry per frame.
        seen.push_back(t.empty() ? TouchPhase(-1) : t[0].phase);
    }
    const auto none = TouchPhase(-1);
    EXPECT_EQ(seen, (std::vector<TouchPhase>{none, none, TouchPhase::Began, TouchPhase::Stationary,
                                             TouchPhase::Moved, TouchPhase::Stationary,
                                             TouchPhase::Ended, none}));
    EXPECT_EQ(script.pending(), 0u);
}

// A NaN time compares false with every clock value and infinity is never reached, so such entries
// would stay pending forever. Each is refused when added, with one error apiece.
TEST_F(TouchPhaseTest, ATimelineEntryWithoutAFiniteTimeIsRefused) {
    LogCapture log;
    script.AtTime(std::nanf(""), [&] { script.TouchDown(0, {1, 1}); });
    script.AtTime(INFINITY, [&] { script.TouchDown(1, {1, 1}); });
    EXPECT_EQ(script.pending(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error, "AtTime"), 2);
}

TEST_F(TouchPhaseTest, ReplacingTheBackendCancelsWhatItHeld) {
    script.TouchDown(0, {5, 5});
    script.KeyDown(KeyCode::W);
    Frame();
    // With no backend left to send a lift or a key-up, the input system itself has to let go of
    // the held finger and key.
    engine.GetSystem<InputSystem>().SetBackend(nullptr);
    auto t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_TRUE(Frame().empty());
}

// Uses plain TEST because the fixture would install a backend.
TEST(InputWithoutBackend, HasNoTouchesAndNoKeys) {
    EngineContext engine;
    engine.StepFrames(3);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::touchSupported());
    EXPECT_EQ(Input::mousePosition(), Vector3::zero());
}

}  // namespace
}  // namespace strike
