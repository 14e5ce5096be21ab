/*
 * Translates SDL events into the engine's input events. Poll drains SDL's queue, HandleEvent shows
 * each event to the listeners and then passes it to the window, mouse, finger or controller
 * handler, and these push to the InputSystem. Mouse motion and scrolling are summed over the poll
 * and reported as axes at its end. Without a touch device, the left button acts as a finger unless
 * the pointer is captured. Cursor, capture and sleep settings are stored and applied by
 * ApplyVideoSettings, now or on a later poll once video is running.
 */
#include "engine/input/SdlInputBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlKeyMap.h"

namespace strike {
namespace {

// The emulated finger uses the id that the first real touch would get from FingerSlot.
constexpr int kMouseFinger = 0;

float RawStickValue(Sint16 raw) {
    // The raw range is lopsided: -32768 / 32767 falls just below -1, so the result is clamped.
    return std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
}

// Pushes inside the dead zone read 0; the rest runs from 0 at its edge to 1 at the rim.
float DeadZoned(float v) {
    const float mag = std::fabs(v);
    if (mag < SdlInputBackend::kStickDeadZone) return 0;
    // Rescaling from the edge of the zone avoids a jump when the stick leaves it, and copysign
    // restores the direction that fabs removed.
    return std::copysign(
        (mag - SdlInputBackend::kStickDeadZone) / (1.0f - SdlInputBackend::kStickDeadZone), v);
}

}  // namespace

SdlInputBackend& SdlInputBackend::Install(EngineContext& engine) {
    InputSystem& system = engine.GetSystem<InputSystem>();
    if (auto* existing = dynamic_cast<SdlInputBackend*>(system.backend())) return *existing;
    auto owned = std::make_unique<SdlInputBackend>(system);
    SdlInputBackend& ref = *owned;
    system.SetBackend(std::move(owned));
    return ref;
}

SdlInputBackend::SdlInputBackend(InputSystem& system) : system_(system) {
    // subsystems_ is set only on success, so the destructor gives back just what was started here.
    // A failure is logged and the backend still runs.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) == 0)
        subsystems_ = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
    else
        Log::Warning(std::string("no gamepad support: ") + SDL_GetError());
}

SdlInputBackend::~SdlInputBackend() {
    // Controllers are closed while their subsystem is still up.
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    if (subsystems_) SDL_QuitSubSystem(subsystems_);
}

int SdlInputBackend::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    // Each callable is held by a shared pointer, so the copy of the list that HandleEvent makes is
    // cheap and keeps a listener alive even if it removes itself while running.
    listeners_.emplace_back(
        nextListenerId_,
        std::make_shared<std::function<void(const SDL_Event&)>>(std::move(listener)));
    return nextListenerId_++;
}

void SdlInputBackend::RemoveEventListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void SdlInputBackend::Poll() {
    // Retries settings that could not be applied before, for example because SDL video was not
    // running yet.
    ApplyVideoSettings();
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    // Pointer motion is a per-frame amount: report it, then start counting again.
    system_.Push(InputEvent::AxisValue("Mouse X", mouseDx_ * kMouseAxisPerPixel));
    // These axes are pushed on every poll, zero included. Analog values stay until changed, so
    // without the zero a mouse at rest would go on reporting its last motion.
    system_.Push(InputEvent::AxisValue("Mouse Y", mouseDy_ * kMouseAxisPerPixel));
    system_.Push(InputEvent::AxisValue("Mouse ScrollWheel", scroll_ * kScrollAxisPerNotch));
    mouseDx_ = mouseDy_ = scroll_ = 0;
}

void SdlInputBackend::HandleEvent(const SDL_Event& e) {
    // A listener may add listeners (they hear from the next event on) or remove any
    // (those removed are not called any more).
    const auto listeners = listeners_;
    // Each listener is looked up again in the live list before its call, because an earlier one
    // may have removed it. Listeners see the event first but cannot stop the handling below.
    for (const auto& [id, fn] : listeners)
        if (std::any_of(listeners_.begin(), listeners_.end(),
                        [id = id](const auto& l) { return l.first == id; }))
            (*fn)(e);
    switch (e.type) {
        case SDL_QUIT:
            system_.RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(e);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;  // held keys stay held; no new presses
            if (KeyCode k = KeyFromScancode(e.key.keysym.scancode); k != KeyCode::None)
                system_.Push(InputEvent::Key(k, e.type == SDL_KEYDOWN));
            break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
            HandleMouse(e);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(e);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            HandleController(e);
            break;
        default:
            break;
    }
}

void SdlInputBackend::HandleWindow(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            system_.RequestQuit();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Releases that happen elsewhere never reach us: nothing may stay held, and the
            // mouse must be free to use elsewhere.
            system_.Push(InputEvent::ReleaseEverything());
            // Both finger records are cleared before the capture is dropped. SetPointerCaptured
            // can come back through ApplyPointerCapture, which would push a lift for a finger
            // still marked as down. Later motion or lifts of forgotten fingers are then ignored.
            mouseIsFinger_ = false;
            fingers_.clear();
            system_.SetPointerCaptured(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // The next Poll applies the settings again, which also restores the grab for a locked
            // cursor. Capture stays off until the game asks for it.
            videoSettingsApplied_ = false;  // the grab needs the focused window
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Window units, not pixels; MouseToPixels uses them for its scale.
            windowWidth_ = e.window.data1;
            windowHeight_ = e.window.data2;
            break;
        default:
            break;
    }
}

void SdlInputBackend::HandleMouse(const SDL_Event& e) {
    // Mouse events SDL makes up from touches: the fingers themselves are handled instead.
    const Uint32 which = e.type == SDL_MOUSEWHEEL ? e.wheel.which : e.motion.which;
    if (which == SDL_TOUCH_MOUSEID) return;

    if (e.type == SDL_MOUSEWHEEL) {
        const float notches = e.wheel.preciseY;
        // A flipped wheel reports its values reversed, so the sign is turned back. preciseY can
        // hold fractions of a notch, which add up over the poll.
        scroll_ += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
        return;
    }
    if (e.type == SDL_MOUSEMOTION) {
        // Motion is summed even while captured, so looking around with the mouse works although
        // the pointer stands still.
        mouseDx_ += float(e.motion.xrel);
        mouseDy_ -= float(e.motion.yrel);  // up is positive
        if (captured_) return;             // the pointer stays where it was
        const Vector2 p = MouseToPixels(e.motion.windowID, e.motion.x, e.motion.y);
        system_.Push(InputEvent::Pointer(p));
        if (mouseIsFinger_)
            system_.Push(InputEvent::Finger(InputEvent::Type::FingerMove, kMouseFinger, p));
        return;
    }

    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    const Vector2 p = MouseToPixels(e.button.windowID, e.button.x, e.button.y);
    if (!captured_) system_.Push(InputEvent::Pointer(p));
    switch (e.button.button) {
        case SDL_BUTTON_LEFT:
            // The press decides what the button is, and the release follows mouseIsFinger_ rather
            // than testing again. This way a finger that went down also lifts, even if a touch
            // device appears in between. A press while captured, or with a touch device present,
            // is plain Mouse0.
            if (down && !captured_ && SDL_GetNumTouchDevices() == 0) {
                // Touch emulation; the input system presses Mouse0 for the first finger.
                mouseIsFinger_ = true;
                system_.Push(InputEvent::Finger(InputEvent::Type::FingerDown, kMouseFinger, p));
            } else if (!down && mouseIsFinger_) {
                mouseIsFinger_ = false;
                system_.Push(InputEvent::Finger(InputEvent::Type::FingerUp, kMouseFinger, p));
            } else {
                system_.Push(InputEvent::Key(KeyCode::Mouse0, down));
            }
            break;
        case SDL_BUTTON_RIGHT:
            system_.Push(InputEvent::Key(KeyCode::Mouse1, down));
            break;
        case SDL_BUTTON_MIDDLE:
            system_.Push(InputEvent::Key(KeyCode::Mouse2, down));
            break;
        default:
            break;
    }
}

void SdlInputBackend::HandleFinger(const SDL_Event& e) {
    const SDL_TouchFingerEvent& f = e.tfinger;
    if (f.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's own mouse-to-touch copies
    // SDL finger ids are told apart per touch device, so the key joins both ids.
    const auto key = std::make_pair(std::int64_t(f.touchId), std::int64_t(f.fingerId));
    const Vector2 p = FingerToPixels(f.x, f.y);
    using Type = InputEvent::Type;
    if (e.type == SDL_FINGERDOWN) {
        system_.Push(InputEvent::Finger(Type::FingerDown, FingerSlot(key.first, key.second), p));
        return;
    }
    auto it = fingers_.find(key);
    if (it == fingers_.end()) return;  // went down before we were listening
    if (e.type == SDL_FINGERMOTION) {
        system_.Push(InputEvent::Finger(Type::FingerMove, it->second, p));
    } else {
        system_.Push(InputEvent::Finger(Type::FingerUp, it->second, p));
        // Erasing the entry frees its slot for the next finger that lands.
        fingers_.erase(it);
    }
}

// Returns the slot the finger already has, or gives it the lowest unused one. With slots 0 and 2
// taken, a new finger gets 1; once finger 0 lifts, the next one to land gets 0.
int SdlInputBackend::FingerSlot(std::int64_t touchId, std::int64_t fingerId) {
    const auto key = std::make_pair(touchId, fingerId);
    if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
    // The lowest free id, so ids stay small like a phone's.
    std::set<int> used;
    for (const auto& entry : fingers_) used.insert(entry.second);
    int id = 0;
    while (used.count(id)) ++id;
    fingers_.emplace(key, id);
    return id;
}

void SdlInputBackend::HandleController(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device SDL passes a device index, while removal passes an instance id.
            // The map is keyed by instance id so that both events find the same controller. SDL
            // sends controller events only for opened devices.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                // SDL counts opens, so closing the duplicate handle balances this open and leaves
                // the first one working.
                if (controllers_.count(id))
                    SDL_GameControllerClose(c);  // opened already
                else
                    controllers_[id] = c;
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
            }
            // An unplugged pad sends no more events, so whatever it held has to be let go here.
            ReleaseController();
            break;
        case SDL_CONTROLLERAXISMOTION:
            HandleControllerAxis(e.caxis.axis, RawStickValue(e.caxis.value));
            break;
        default:  // buttons
            if (KeyCode k = KeyFromControllerButton(e.cbutton.button); k != KeyCode::None)
                system_.Push(InputEvent::Key(k, e.type == SDL_CONTROLLERBUTTONDOWN));
            break;
    }
}

// The left stick feeds two pairs of axes: Horizontal and Vertical pass through the dead zone, so a
// slightly off-centre stick does not disturb the keys they are combined with, while the Left Stick
// axes carry the plain value. The right stick is passed on without a dead zone too.
void SdlInputBackend::HandleControllerAxis(int axis, float value) {
    // SDL's stick y points down; ours points up. Triggers rest at 0 and run to 1.
    const float deadZoned = DeadZoned(value);
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            system_.Push(InputEvent::AxisValue("Horizontal", deadZoned));
            system_.Push(InputEvent::AxisValue("Left Stick X", value));
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            system_.Push(InputEvent::AxisValue("Vertical", -deadZoned));
            system_.Push(InputEvent::AxisValue("Left Stick Y", -value));
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            system_.Push(InputEvent::AxisValue("Right Stick X", value));
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            system_.Push(InputEvent::AxisValue("Right Stick Y", -value));
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            // Negative readings count as 0, keeping triggers within 0 to 1.
            system_.Push(InputEvent::AxisValue("Left Trigger", std::max(value, 0.0f)));
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            system_.Push(InputEvent::AxisValue("Right Trigger", std::max(value, 0.0f)));
            break;
        default:
            break;
    }
}

// Zeroes every axis that HandleControllerAxis can set and releases every mapped button. No record
// of held buttons is needed, since the input system ignores the release of a key that is up. All
// controllers share these axes and keys.
void SdlInputBackend::ReleaseController() {
    for (const char* axis : {"Horizontal", "Vertical", "Left Stick X", "Left Stick Y",
                             "Right Stick X", "Right Stick Y", "Left Trigger", "Right Trigger"})
        system_.Push(InputEvent::AxisValue(axis, 0));
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (KeyCode k = KeyFromControllerButton(b); k != KeyCode::None)
            system_.Push(InputEvent::Key(k, false));
}

Vector2 SdlInputBackend::MouseToPixels(std::uint32_t windowId, int x, int y) {
    // Until a size event arrives, the size is asked of the window itself. If neither gives one,
    // the scale stays 1.
    if (windowWidth_ <= 0 || windowHeight_ <= 0)
        if (SDL_Window* w = SDL_GetWindowFromID(windowId))
            SDL_GetWindowSize(w, &windowWidth_, &windowHeight_);
    const float w = float(system_.screenWidth());
    const float h = float(system_.screenHeight());
    // On high-density displays the drawable has more pixels than the window has mouse units.
    const float sx = windowWidth_ > 0 ? w / float(windowWidth_) : 1.0f;
    const float sy = windowHeight_ > 0 ? h / float(windowHeight_) : 1.0f;
    // SDL counts y down from the top, the engine up from the bottom. With a 400 x 300 window drawn
    // at 800 x 600, the point (100, 50) becomes x = 200 and y = 599 - 100 = 499.
    return {float(x) * sx, (h - 1.0f) - float(y) * sy};
}

Vector2 SdlInputBackend::FingerToPixels(float x, float y) const {
    const float w = float(system_.screenWidth());
    const float h = float(system_.screenHeight());
    // SDL gives touch positions as fractions from 0 to 1, with y down. At 1920 x 1080, the top
    // right corner (1, 0) becomes (1919, 1079), the last pixel on both axes.
    return {x * (w - 1.0f), (1.0f - y) * (h - 1.0f)};
}

void SdlInputBackend::ApplyCursor(CursorLockMode mode, bool visible) {
    // Stored first, because applying does nothing while video is not running; the cleared flag
    // makes a later Poll try again.
    lockMode_ = mode;
    cursorVisible_ = visible;
    videoSettingsApplied_ = false;
    ApplyVideoSettings();
}

void SdlInputBackend::ApplyPointerCapture(bool captured) {
    if (captured && mouseIsFinger_) {
        // The finger the left button held lifts where the pointer is; from now on the
        // button is Mouse0.
        mouseIsFinger_ = false;
        // Pushed as an event, so the lift keeps its place after the motion already queued.
        system_.Push(
            InputEvent::Finger(InputEvent::Type::FingerUp, kMouseFinger, system_.mousePosition()));
    }
    captured_ = captured;
    videoSettingsApplied_ = false;
    ApplyVideoSettings();
}

void SdlInputBackend::ApplySleepTimeout(int timeout) {
    sleepTimeout_ = timeout;
    videoSettingsApplied_ = false;
    ApplyVideoSettings();
}

void SdlInputBackend::ApplyVideoSettings() {
    // Runs only when something changed, so a normal poll costs one flag test. The flag stays clear
    // while video is down, which is what makes Poll retry.
    if (videoSettingsApplied_ || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    videoSettingsApplied_ = true;
    if (sleepTimeout_ == Screen::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
    SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
    // Locking keeps the pointer inside the window but leaves it absolute: the mouse is
    // still a finger, and relative mode would freeze its position.
    if (SDL_Window* w = SDL_GetKeyboardFocus())
        SDL_SetWindowGrab(w, lockMode_ != CursorLockMode::None ? SDL_TRUE : SDL_FALSE);
    // Relative mode hides the pointer and reports motion only; it needs a focused window.
    SDL_SetRelativeMouseMode(captured_ ? SDL_TRUE : SDL_FALSE);
    float dpi = 0;
    // SetDpi asserts a finite positive value, so a display that reports none, or a useless one,
    // leaves the previous dpi in place. Only display 0 is asked.
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && std::isfinite(dpi) && dpi > 0)
        system_.SetDpi(dpi);
}

}  // namespace strike
