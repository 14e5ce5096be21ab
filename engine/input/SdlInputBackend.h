#pragma once
// Input from SDL in the windowed runner. Poll (at the start of each frame) pumps SDL's event
// queue and turns what it finds into input events:
//  - touch-screen fingers, normalised coordinates to pixels with the origin at the bottom left;
//  - without a touch device, the left mouse button as finger 0 (Began on press, Moved or
//    Stationary while held, Ended on release); the other buttons as Mouse1 / Mouse2;
//  - while the pointer is captured (Cursor::SetCaptured), SDL's relative mouse mode: motion
//    only feeds "Mouse X" / "Mouse Y" and the left button is Mouse0, never a finger;
//  - keys by physical position; gamepads through SDL_GameController: the left stick drives
//    "Horizontal" / "Vertical" (with a dead zone) and "Left Stick X" / "Left Stick Y" (raw),
//    the right stick "Right Stick X" / "Right Stick Y", the triggers "Left Trigger" /
//    "Right Trigger"; buttons follow the order in KeyCode.h (back = the back key);
//  - SDL_QUIT and a closed window ask the application to quit; losing focus releases
//    everything held and frees a captured pointer.
// It never initialises SDL video (the renderer does); it starts SDL's event and game
// controller parts itself. Cursor and screen-saver settings are applied once video is up.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/Input.h"
#include "engine/input/InputBackend.h"
#include "engine/input/Screen.h"

union SDL_Event;
struct _SDL_GameController;

namespace strike {

class EngineContext;
class InputSystem;

class SdlInputBackend : public InputBackend {
  public:
    static constexpr float kStickDeadZone = 0.19f;  // of the stick's full travel
    static constexpr float kMouseAxisPerPixel = Input::kMouseAxisPerPixel;
    static constexpr float kScrollAxisPerNotch = 0.1f;  // "Mouse ScrollWheel"

    // Installs an SDL backend on the engine (or returns the one already installed).
    static SdlInputBackend& Install(EngineContext& engine);
    explicit SdlInputBackend(InputSystem& system);
    ~SdlInputBackend() override;
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    // Called for every SDL event, before the input system reads it (window events for the
    // renderer, for instance). Returns an id for RemoveEventListener. Listeners may add or
    // remove listeners meanwhile: those added hear from the next event on.
    int AddEventListener(std::function<void(const SDL_Event&)> listener);
    void RemoveEventListener(int id);

    // One event, as if it had been polled; takes effect in the next frame's input.
    void HandleEvent(const SDL_Event& e);

    void Poll() override;
    bool touchSupported() const override { return true; }
    void ApplyCursor(CursorLockMode mode, bool visible) override;
    void ApplyPointerCapture(bool captured) override;
    void ApplySleepTimeout(int timeout) override;

  private:
    void HandleMouse(const SDL_Event& e);
    void HandleFinger(const SDL_Event& e);
    void HandleController(const SDL_Event& e);
    void HandleControllerAxis(int axis, float value);
    void ReleaseController();
    void HandleWindow(const SDL_Event& e);
    Vector2 MouseToPixels(std::uint32_t windowId, int x, int y);
    Vector2 FingerToPixels(float x, float y) const;
    int FingerSlot(std::int64_t touchId, std::int64_t fingerId);
    // Cursor, screen saver and dpi need SDL video; applied when it is (or comes) up.
    void ApplyVideoSettings();

    InputSystem& system_;
    std::uint32_t subsystems_ = 0;
    // Shared so a listener that removes itself outlives its own call.
    std::vector<std::pair<int, std::shared_ptr<std::function<void(const SDL_Event&)>>>> listeners_;
    int nextListenerId_ = 1;
    std::map<std::pair<std::int64_t, std::int64_t>, int> fingers_;  // SDL finger → our id
    std::map<std::int32_t, _SDL_GameController*> controllers_;      // by joystick instance
    bool mouseIsFinger_ = false;  // the left button went down as finger 0
    int windowWidth_ = 0;         // window size in SDL's mouse units (0: not known yet)
    int windowHeight_ = 0;
    float mouseDx_ = 0, mouseDy_ = 0, scroll_ = 0;  // since the last Poll
    CursorLockMode lockMode_ = CursorLockMode::None;
    bool cursorVisible_ = true;
    bool captured_ = false;  // relative mouse mode: motion looks, the left button is Mouse0
    int sleepTimeout_ = Screen::SystemSetting;
    bool videoSettingsApplied_ = false;
};

}  // namespace strike
