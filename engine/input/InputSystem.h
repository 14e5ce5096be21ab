#pragma once
// The device side of one engine: touches, keys, pointer and axes of the current frame, plus
// the screen, cursor and quit state. Input::, Screen::, Cursor:: and Application:: route to
// the current engine's InputSystem.
//
// BeginFrame (before time advances) lets the backend push what happened, then applies the
// events in order, so every hook of the frame sees the same state. Edges last one frame: a
// key pressed and released between two frames is down this frame and up the next.
#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Vector2.h"
#include "engine/input/InputAxes.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/TouchTracker.h"

namespace strike {

class EngineContext;

class InputSystem : public EngineSystem {
  public:
    static constexpr SystemStage kStage = SystemStage::Input;

    // Screen::sleepTimeout values besides a positive number of seconds.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    static constexpr float kDefaultDpi = 96.0f;

    explicit InputSystem(EngineContext& engine);
    ~InputSystem() override;

    void BeginFrame() override;

    // ---- sources ----
    // Replaces the backend; fingers and keys the old one held are released next frame.
    void SetBackend(std::unique_ptr<InputBackend> backend);
    InputBackend* backend() const { return backend_.get(); }
    // Applied at the start of the next frame (or of this one, when pushed during Poll).
    void Push(InputEvent e);

    // ---- this frame ----
    const std::vector<Touch>& touches() const { return tracker_.touches(); }
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    // Pixels, origin bottom-left. Follows the mouse, and the first finger while it is down.
    Vector2 mousePosition() const { return pointer_; }
    // A mouse moved or a finger came down since the engine started: mousePosition() is a
    // place the player pointed at, not the default corner.
    bool pointerKnown() const { return pointerKnown_; }
    // 0 and one error line per unknown name.
    float GetAxis(std::string_view name, bool raw);
    bool touchSupported() const { return backend_ && backend_->touchSupported(); }
    bool multiTouchEnabled() const { return tracker_.multiTouchEnabled; }
    void SetMultiTouchEnabled(bool on) { tracker_.multiTouchEnabled = on; }

    // ---- screen ----
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    float dpi() const { return dpi_; }
    void SetScreenSize(int width, int height);
    void SetDpi(float dpi);
    int sleepTimeout() const { return sleepTimeout_; }
    void SetSleepTimeout(int timeout);

    // ---- cursor ----
    CursorLockMode cursorLockState() const { return lockState_; }
    bool cursorVisible() const { return cursorVisible_; }
    void SetCursorLockState(CursorLockMode mode);
    void SetCursorVisible(bool visible);
    bool pointerCaptured() const { return pointerCaptured_; }
    void SetPointerCaptured(bool captured);

    // ---- application ----
    void RequestQuit();
    bool quitRequested() const { return quitRequested_; }

    EngineContext& engine() const { return engine_; }

  private:
    struct KeyState {
        bool held = false;
        bool down = false;  // pressed this frame
        bool up = false;    // released this frame
    };

    // Applies the event, or puts it off to the next frame together with every later event
    // of the same finger or key.
    void ApplyOrDefer(const InputEvent& e);
    bool Apply(const InputEvent& e);
    bool ApplyKey(KeyCode key, bool down);
    void SimulateMouseWithPrimaryTouch();
    KeyState& Key(KeyCode key) { return keys_[static_cast<std::size_t>(key)]; }
    const KeyState* FindKey(KeyCode key) const;

    EngineContext& engine_;
    std::unique_ptr<InputBackend> backend_;
    std::vector<InputEvent> queue_;
    std::vector<InputEvent> deferred_;  // events put off to the next frame, in order
    std::set<int> waitingFingers_;      // fingers with an event put off this frame
    std::array<bool, kKeyCodeCount> waitingKeys_{};
    TouchTracker tracker_;
    InputAxes axes_;
    std::array<KeyState, kKeyCodeCount> keys_{};
    Vector2 pointer_;
    bool pointerKnown_ = false;
    int primaryFinger_ = -1;  // the touch that drives the pointer and mouse button 0
    std::set<std::string, std::less<>> unknownAxes_;

    int screenWidth_;
    int screenHeight_;
    float dpi_ = kDefaultDpi;
    int sleepTimeout_ = kSystemSetting;
    CursorLockMode lockState_ = CursorLockMode::None;
    bool cursorVisible_ = true;
    bool pointerCaptured_ = false;
    bool quitRequested_ = false;
};

}  // namespace strike
