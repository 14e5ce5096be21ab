/*
 * Feeds hand-built SDL events to the input backend and checks what the engine's static queries
 * (Input, Cursor, Application) report afterwards. Touches, keys and axes are read after stepping a
 * frame, because input handled between frames becomes visible in the next one. Quit requests, the
 * release of a captured mouse and event listeners are checked straight after HandleEvent, with no
 * frame in between. The fixture owns one engine with one installed backend, so held buttons and
 * fingers carry over from step to step inside a test, and the order of events and frames matters.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/input/Application.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputBackend.h"

namespace strike {
namespace {

// Synthetic SDL events: no window or device is needed to drive the backend.
SDL_Event MouseButton(bool down, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    // SDL marks mouse events that it makes up from touches with SDL_TOUCH_MOUSEID; the default 0
    // stands for an ordinary mouse.
    e.button.which = which;
    return e;
}

// The position and the relative motion are set independently, and nothing here makes them agree.
// The captured mouse test uses this: it passes dy = -5 while y stays at 300.
SDL_Event MouseMotion(int x, int y, int dx, int dy, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    e.motion.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y growing downward, not
// as pixels. The touch device id is the same for every finger, so only fingerId tells them apart.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only the scancode, which names the physical key, is filled in. The layout-dependent key symbol
// is not set, so the backend has to map by position for these tests to pass.
SDL_Event Key(bool down, SDL_Scancode sc, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

class SdlInputBackendTest : public ::testing::Test {
  protected:
    EngineContext engine;  // 1280 × 720
    // Must stay below engine: members are initialised in declaration order, and Install needs a
    // constructed engine.
    SdlInputBackend& sdl = SdlInputBackend::Install(engine);

    // Events handled since the previous call show up in the frame run here. The list is returned
    // by value, so a test can keep it while later frames run.
    std::vector<Touch> Frame() {
        engine.StepFrames(1);
        return Input::touches();
    }
};

TEST_F(SdlInputBackendTest, LeftMouseButtonIsFingerZeroWithBottomLeftOrigin) {
    sdl.HandleEvent(MouseButton(true, SDL_BUTTON_LEFT, 100, 50));
    auto t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fingerId, 0);
    EXPECT_EQ(t[0].phase, TouchPhase::Began);
    // The flip counts from the last row, 719, not from the height: 719 - 50 = 669.
    EXPECT_EQ(t[0].position, Vector2(100, 669));  // row 50 from the top of 720
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    sdl.HandleEvent(MouseMotion(110, 40, 10, -10));
    t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Moved);
    // The row went from 50 to 40, which is 669 to 679 after the flip, so SDL's -10 becomes +10.
    EXPECT_EQ(t[0].deltaPosition, Vector2(10, 10));

    EXPECT_EQ(Frame().at(0).phase, TouchPhase::Stationary);

    sdl.HandleEvent(MouseButton(false, SDL_BUTTON_LEFT, 110, 40));
    t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // An ended touch is listed for exactly one frame and is gone in the next.
    EXPECT_TRUE(Frame().empty());

    // Moving with no button held is pointer motion only.
    sdl.HandleEvent(MouseMotion(640, 0, 530, -40));
    EXPECT_TRUE(Frame().empty());
    // Row 0 is the top of the window, which maps to the highest y, 719.
    EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(640, 719));
}

TEST_F(SdlInputBackendTest, OtherButtonsAreMouseKeysAndTouchMadeMouseEventsAreIgnored) {
    sdl.HandleEvent(MouseButton(true, SDL_BUTTON_RIGHT, 5, 5));
    // SDL can report one touch both as a finger and as a mouse press. Accepting the mouse copy
    // would make a second finger out of the same contact.
    sdl.HandleEvent(MouseButton(true, SDL_BUTTON_LEFT, 9, 9, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(Frame().empty());
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

// Motion adds up within a frame: 12 + 8 = 20 pixels across and 4 + 0 = 4 down, which the 0.1 scale
// turns into 2.0 and -0.4. The second step has no motion, so the sum must have been cleared rather
// than held.
TEST_F(SdlInputBackendTest, MouseMotionFeedsMouseAxesForOneFrame) {
    sdl.HandleEvent(MouseMotion(50, 50, 12, 4));
    sdl.HandleEvent(MouseMotion(58, 50, 8, 0));
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);   // 20 pixels × 0.1
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -0.4f);  // SDL's y grows downward
    engine.StepFrames(1);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

// SDL's finger ids can be large, so the backend hands out the lowest free small id, starting at 0,
// and keeps it for as long as the finger is down.
TEST_F(SdlInputBackendTest, TouchScreenFingersGetSmallIdsAndPixelPositions) {
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 9002, 1.0f, 1.0f));
    auto t = Frame();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].fingerId, 0);
    // Fractions are scaled by the last pixel index, so 0.25 across is 319.75, and 0.25 down is (1
    // - 0.25) × 719 = 539.25 from the bottom. The corner (1, 1) lands exactly on the last column
    // and the lowest row.
    EXPECT_EQ(t[0].position, Vector2(0.25f * 1279, 0.75f * 719));
    EXPECT_EQ(t[1].fingerId, 1);
    EXPECT_EQ(t[1].position, Vector2(1279, 0));

    sdl.HandleEvent(Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f));
    sdl.HandleEvent(Finger(SDL_FINGERMOTION, 9002, 0.5f, 0.5f));
    t = Frame();
    EXPECT_EQ(t.at(0).phase, TouchPhase::Ended);
    EXPECT_EQ(t.at(1).phase, TouchPhase::Moved);

    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 9003, 0.1f, 0.1f));  // reuses the freed id 0
    t = Frame();
    ASSERT_EQ(t.size(), 2u);
    // Touches are listed in landing order, not by id: the older finger 9002 with id 1 comes first,
    // and the newcomer with id 0 follows it.
    EXPECT_EQ(t[1].fingerId, 0);
    EXPECT_EQ(t[1].phase, TouchPhase::Began);
}

TEST_F(SdlInputBackendTest, KeysFollowPhysicalPositionsAndRepeatsAreNotPresses) {
    // SDL numbers the digit keys 1 to 9 and then 0, so Alpha0 catches a mapping that merely adds
    // an offset from Alpha1.
    const std::pair<SDL_Scancode, KeyCode> table[] = {{SDL_SCANCODE_W, KeyCode::W},
                                                      {SDL_SCANCODE_1, KeyCode::Alpha1},
                                                      {SDL_SCANCODE_0, KeyCode::Alpha0},
                                                      {SDL_SCANCODE_F11, KeyCode::F11},
                                                      {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
                                                      {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
                                                      {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
                                                      {SDL_SCANCODE_SPACE, KeyCode::Space}};
    for (auto [sc, key] : table) {
        sdl.HandleEvent(Key(true, sc));
        engine.StepFrames(1);
        EXPECT_TRUE(Input::GetKeyDown(key)) << SDL_GetScancodeName(sc);
        // A repeat arrives as another key-down with the repeat field set. It must leave the key
        // held without counting as a new press.
        sdl.HandleEvent(Key(true, sc, 1));
        engine.StepFrames(1);
        EXPECT_FALSE(Input::GetKeyDown(key)) << SDL_GetScancodeName(sc);
        EXPECT_TRUE(Input::GetKey(key)) << SDL_GetScancodeName(sc);
        // Letting go also clears the key before the next row of the table.
        sdl.HandleEvent(Key(false, sc));
        engine.StepFrames(1);
        EXPECT_TRUE(Input::GetKeyUp(key)) << SDL_GetScancodeName(sc);
    }
}

TEST_F(SdlInputBackendTest, GamepadSticksAndTriggersDriveAxesAndBackButtonIsTheBackKey) {
    struct Case {
        Uint8 axis;
        Sint16 value;
        const char* name;
        float expected;
    };
    // Sticks are divided by 32767 and SDL's y is negated. On "Horizontal" and "Vertical" a dead
    // zone of 0.19 is cut out and the rest stretched back to the full range: 5000 is about 0.15
    // and gives 0, while 16384 is 0.5 and gives (0.5 - 0.19) / 0.81, about 0.38, negative because
    // the stick is pulled down.
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, "Horizontal", 1.0f},
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, "Horizontal", -1.0f},
        {SDL_CONTROLLER_AXIS_LEFTX, 5000, "Horizontal", 0.0f},  // inside the dead zone
        {SDL_CONTROLLER_AXIS_LEFTY, -32768, "Vertical", 1.0f},  // pushed away: forward
        {SDL_CONTROLLER_AXIS_LEFTY, 16384, "Vertical", -(0.5f - 0.19f) / 0.81f},
        // The raw axes: no dead zone, up positive, triggers 0..1.
        {SDL_CONTROLLER_AXIS_LEFTX, 5000, "Left Stick X", 5000 / 32767.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, 16384, "Left Stick Y", -0.5f},
        {SDL_CONTROLLER_AXIS_RIGHTX, 16384, "Right Stick X", 0.5f},
        {SDL_CONTROLLER_AXIS_RIGHTY, -32768, "Right Stick Y", 1.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, "Left Trigger", 1.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 8192, "Right Trigger", 0.25f},
    };
    // The cases run on one backend and nothing is reset between them. Several axes are therefore
    // still pushed when the loop ends, which gives the removal below something to clear.
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = c.axis;
        e.caxis.value = c.value;
        sdl.HandleEvent(e);
        engine.StepFrames(1);
        EXPECT_NEAR(Input::GetAxisRaw(c.name), c.expected, 1e-3) << c.name << " " << c.value;
    }
    // A gamepad that goes away leaves nothing pushed.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 99;
    sdl.HandleEvent(removed);
    engine.StepFrames(1);
    for (const Case& c : cases) EXPECT_EQ(Input::GetAxisRaw(c.name), 0) << c.name;

    SDL_Event back{};
    back.type = SDL_CONTROLLERBUTTONDOWN;
    back.cbutton.button = SDL_CONTROLLER_BUTTON_BACK;
    sdl.HandleEvent(back);
    engine.StepFrames(1);
    EXPECT_TRUE(Input::backKeyDown());
}

TEST_F(SdlInputBackendTest, ACapturedMouseLooksAndItsLeftButtonIsMouse0) {
    sdl.HandleEvent(MouseButton(true, SDL_BUTTON_LEFT, 100, 100));
    EXPECT_EQ(Frame().size(), 1u);
    // Capturing while the button holds a finger lifts that finger.
    Cursor::SetCaptured(true);
    // Capturing ends the touch as Ended, not Canceled, so it looks like a normal lift. The button
    // release that follows has no finger left and must not produce another touch.
    auto t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    sdl.HandleEvent(MouseButton(false, SDL_BUTTON_LEFT, 100, 100));
    EXPECT_TRUE(Frame().empty());

    // Read after capturing, to prove below that relative motion turns the axes without moving the
    // pointer.
    const Vector2 pointer(Input::mousePosition());
    sdl.HandleEvent(MouseButton(true, SDL_BUTTON_LEFT, 300, 300));
    sdl.HandleEvent(MouseMotion(340, 300, 40, -5));
    EXPECT_TRUE(Frame().empty());  // no finger
    EXPECT_TRUE(Input::GetMouseButton(0));
    // 40 × 0.1 = 4, and dy = -5 gives +0.5 because upward motion counts as positive.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 4.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0.5f);
    EXPECT_EQ(Vector2(Input::mousePosition()), pointer);  // the pointer stays put
    sdl.HandleEvent(MouseButton(false, SDL_BUTTON_LEFT, 300, 300));
    // The release is only visible through GetMouseButtonUp once a frame has run.
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // Losing focus frees it; the left button is a finger again.
    sdl.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(Cursor::captured());
    sdl.HandleEvent(MouseButton(true, SDL_BUTTON_LEFT, 10, 10));
    EXPECT_EQ(Frame().size(), 1u);
}

TEST_F(SdlInputBackendTest, QuitAndWindowCloseAskTheApplicationToQuit) {
    EXPECT_FALSE(Application::quitRequested());
    sdl.HandleEvent(Window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(Application::quitRequested());

    // Once a second engine exists, the static queries answer for it, so the request made to the
    // first one no longer shows.
    EngineContext other;
    SdlInputBackend& second = SdlInputBackend::Install(other);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(Application::quitRequested());  // each engine has its own request
    second.HandleEvent(quit);
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(SdlInputBackendTest, LosingFocusReleasesEverythingHeld) {
    sdl.HandleEvent(Key(true, SDL_SCANCODE_W));
    sdl.HandleEvent(MouseButton(true, SDL_BUTTON_LEFT, 10, 10));
    // This frame lets the key and the finger register as held, so that losing focus has something
    // to release.
    Frame();
    sdl.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    sdl.HandleEvent(MouseButton(false, SDL_BUTTON_LEFT, 10, 10));  // released elsewhere, seen late
    auto t = Frame();
    ASSERT_EQ(t.size(), 1u);
    // The late button-up must neither turn Canceled into Ended nor add a second touch.
    EXPECT_EQ(t[0].phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_TRUE(Frame().empty());
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputBackendTest, ListenersSeeEveryEventUntilRemoved) {
    std::vector<Uint32> seen;
    // Listeners run inside HandleEvent itself, which is why no frame is stepped in this test.
    const int id = sdl.AddEventListener([&](const SDL_Event& e) { seen.push_back(e.type); });
    sdl.HandleEvent(Window(SDL_WINDOWEVENT_SIZE_CHANGED));
    sdl.HandleEvent(Key(true, SDL_SCANCODE_A));
    sdl.RemoveEventListener(id);
    sdl.HandleEvent(Key(false, SDL_SCANCODE_A));
    EXPECT_EQ(seen, (std::vector<Uint32>{SDL_WINDOWEVENT, SDL_KEYDOWN}));
}

TEST_F(SdlInputBackendTest, ListenersMayAddAndRemoveListenersWhileAnEventIsDispatched) {
    std::vector<std::string> seen;
    // Declared ahead of the listener because it captures this by reference; the real id is filled
    // in when AddEventListener returns, before any event is sent.
    int once = 0, later = 0;
    // Removes itself on its first event: the listener after it must still get that event.
    once = sdl.AddEventListener([&, name = std::string(64, 'o')](const SDL_Event&) {
        // The 64-character name is too long to sit inside the string object, so reading it after
        // the removal works only if the backend keeps a running listener alive until it returns.
        sdl.RemoveEventListener(once);
        seen.push_back(name.substr(0, 4));
    });
    // Adds listeners (enough to move the list) and then still reads its own state.
    sdl.AddEventListener([&, name = std::string(64, 'a'), added = false](const SDL_Event&) mutable {
        if (!added)
            for (int i = 0; i < 16; ++i) sdl.AddEventListener([&](const SDL_Event&) { ++later; });
        added = true;
        seen.push_back(name.substr(0, 4));
    });
    // Removed by nobody but the next one: never called after its removal.
    const int victim = sdl.AddEventListener([&](const SDL_Event&) { seen.push_back("victim"); });
    // On the second event the victim is already gone, so this also removes an id that no longer
    // exists and must be harmless.
    sdl.AddEventListener([&](const SDL_Event&) { sdl.RemoveEventListener(victim); });

    sdl.HandleEvent(Key(true, SDL_SCANCODE_A));
    // Listeners run in the order they were added, so the victim still gets this first event before
    // the last listener removes it.
    EXPECT_EQ(seen, (std::vector<std::string>{"oooo", "aaaa", "victim"}));
    EXPECT_EQ(later, 0);  // added during the event: from the next one on

    seen.clear();
    sdl.HandleEvent(Key(false, SDL_SCANCODE_A));
    // Only the second listener still writes a name. The 16 counters added during the first event
    // now run once each.
    EXPECT_EQ(seen, (std::vector<std::string>{"aaaa"}));
    EXPECT_EQ(later, 16);
}

}  // namespace
}  // namespace strike
