#pragma once
// Where input comes from: SDL in the windowed runner, a script in tests, the bot and replays.
// A backend pushes InputEvents into its engine's InputSystem; with none installed there are
// no touches and no keys.
namespace strike {

enum class CursorLockMode { None, Locked, Confined };

class InputBackend {
  public:
    virtual ~InputBackend() = default;
    // Called at the start of every frame, before time advances and before the system applies
    // the pending events: push what happened since the last call.
    virtual void Poll() = 0;
    // Whether this source delivers touches (real or emulated).
    virtual bool touchSupported() const = 0;
    // Called when the game changes the cursor or the sleep setting, and once on install.
    virtual void ApplyCursor(CursorLockMode, bool /*visible*/) {}
    // Called when the game captures or frees the mouse (see Cursor::SetCaptured), and once on
    // install.
    virtual void ApplyPointerCapture(bool /*captured*/) {}
    virtual void ApplySleepTimeout(int /*timeout*/) {}
};

}  // namespace strike
