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

constexpr int kMouseFinger = 0;

float StickValue(Sint16 raw) {
    const float v = std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
    const float mag = std::fabs(v);
    if (mag < SdlInputBackend::kStickDeadZone) return 0;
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
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) == 0)
        subsystems_ = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
    else
        Log::Warning(std::string("no gamepad support: ") + SDL_GetError());
}

SdlInputBackend::~SdlInputBackend() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    if (subsystems_) SDL_QuitSubSystem(subsystems_);
}

int SdlInputBackend::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    listeners_.emplace_back(
        nextListenerId_,
        std::make_shared<std::function<void(const SDL_Event&)>>(std::move(listener)));
    return nextListenerId_++;
}

void SdlInputBackend::RemoveEventListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void SdlInputBackend::Poll() {
    ApplyVideoSettings();
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    // Pointer motion is a per-frame amount: report it, then start counting again.
    system_.Push(InputEvent::AxisValue("Mouse X", mouseDx_ * kMouseAxisPerPixel));
    system_.Push(InputEvent::AxisValue("Mouse Y", mouseDy_ * kMouseAxisPerPixel));
    system_.Push(InputEvent::AxisValue("Mouse ScrollWheel", scroll_ * kScrollAxisPerNotch));
    mouseDx_ = mouseDy_ = scroll_ = 0;
}

void SdlInputBackend::HandleEvent(const SDL_Event& e) {
    // A listener may add listeners (they hear from the next event on) or remove any
    // (those removed are not called any more).
    const auto listeners = listeners_;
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
            // Releases that happen elsewhere never reach us: nothing may stay held.
            system_.Push(InputEvent::ReleaseEverything());
            mouseIsFinger_ = false;
            fingers_.clear();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            videoSettingsApplied_ = false;  // the grab needs the focused window
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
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
        scroll_ += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
        return;
    }
    if (e.type == SDL_MOUSEMOTION) {
        const Vector2 p = MouseToPixels(e.motion.windowID, e.motion.x, e.motion.y);
        mouseDx_ += float(e.motion.xrel);
        mouseDy_ -= float(e.motion.yrel);  // up is positive
        system_.Push(InputEvent::Pointer(p));
        if (mouseIsFinger_)
            system_.Push(InputEvent::Finger(InputEvent::Type::FingerMove, kMouseFinger, p));
        return;
    }

    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    const Vector2 p = MouseToPixels(e.button.windowID, e.button.x, e.button.y);
    system_.Push(InputEvent::Pointer(p));
    switch (e.button.button) {
        case SDL_BUTTON_LEFT:
            if (down && SDL_GetNumTouchDevices() == 0) {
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
        fingers_.erase(it);
    }
}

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
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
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
            system_.Push(InputEvent::AxisValue("Horizontal", 0));
            system_.Push(InputEvent::AxisValue("Vertical", 0));
            for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
                if (KeyCode k = KeyFromControllerButton(b); k != KeyCode::None)
                    system_.Push(InputEvent::Key(k, false));
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                system_.Push(InputEvent::AxisValue("Horizontal", StickValue(e.caxis.value)));
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)  // SDL's y points down
                system_.Push(InputEvent::AxisValue("Vertical", -StickValue(e.caxis.value)));
            break;
        default:  // buttons
            if (KeyCode k = KeyFromControllerButton(e.cbutton.button); k != KeyCode::None)
                system_.Push(InputEvent::Key(k, e.type == SDL_CONTROLLERBUTTONDOWN));
            break;
    }
}

Vector2 SdlInputBackend::MouseToPixels(std::uint32_t windowId, int x, int y) {
    if (windowWidth_ <= 0 || windowHeight_ <= 0)
        if (SDL_Window* w = SDL_GetWindowFromID(windowId))
            SDL_GetWindowSize(w, &windowWidth_, &windowHeight_);
    const float w = float(system_.screenWidth());
    const float h = float(system_.screenHeight());
    // On high-density displays the drawable has more pixels than the window has mouse units.
    const float sx = windowWidth_ > 0 ? w / float(windowWidth_) : 1.0f;
    const float sy = windowHeight_ > 0 ? h / float(windowHeight_) : 1.0f;
    return {float(x) * sx, (h - 1.0f) - float(y) * sy};
}

Vector2 SdlInputBackend::FingerToPixels(float x, float y) const {
    const float w = float(system_.screenWidth());
    const float h = float(system_.screenHeight());
    return {x * (w - 1.0f), (1.0f - y) * (h - 1.0f)};
}

void SdlInputBackend::ApplyCursor(CursorLockMode mode, bool visible) {
    lockMode_ = mode;
    cursorVisible_ = visible;
    videoSettingsApplied_ = false;
    ApplyVideoSettings();
}

void SdlInputBackend::ApplySleepTimeout(int timeout) {
    sleepTimeout_ = timeout;
    videoSettingsApplied_ = false;
    ApplyVideoSettings();
}

void SdlInputBackend::ApplyVideoSettings() {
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
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && std::isfinite(dpi) && dpi > 0)
        system_.SetDpi(dpi);
}

}  // namespace strike
