#pragma once
// Input from a script: tests, the autoplay bot and replays. Calls made between frames take
// effect at the start of the next frame; At / AtTime schedule calls on a timeline, run at the
// start of the given frame before the frame's input is applied, so they take effect in that
// very frame. Phases come from the input system: a finger held without moving reads
// Stationary, and a finger put down and lifted in one go still reads Began, then Ended.
//
//   ScriptedInput& s = ScriptedInput::Install(engine);
//   s.At(10, [&] { s.TouchDown(0, {900, 300}); });
//   s.At(11, [&] { s.TouchMove(0, {940, 300}); });
//   s.At(20, [&] { s.TouchUp(0); });
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/InputBackend.h"
#include "engine/input/KeyCode.h"

namespace strike {

class EngineContext;
class InputSystem;

class ScriptedInput : public InputBackend {
  public:
    // Installs a scripted backend on the engine (or returns the one already installed).
    static ScriptedInput& Install(EngineContext& engine);
    explicit ScriptedInput(InputSystem& system);

    // Fingers: positions in pixels, origin bottom-left.
    void TouchDown(int finger, Vector2 position);
    void TouchMove(int finger, Vector2 position);
    void TouchUp(int finger);  // lifts where it was last
    void TouchCancel(int finger);
    void KeyDown(KeyCode key);  // mouse buttons too (KeyCode::Mouse1 …)
    void KeyUp(KeyCode key);
    void MovePointer(Vector2 position);
    // Holds an analog value ("Horizontal" for a stick, "Mouse X", a name of your own) until
    // set again.
    void SetAxis(const std::string& name, float value);

    // Runs `fn` at the start of frame `frame` (Time::frameCount() of that frame; the first
    // frame is 0). Entries of one frame run in the order they were added.
    void At(int frame, std::function<void()> fn);
    // Runs `fn` at the start of the first frame that begins at or after `seconds` of real
    // time since the engine started.
    void AtTime(float seconds, std::function<void()> fn);
    // Entries not run yet.
    std::size_t pending() const { return byFrame_.size() + byTime_.size(); }

    void Poll() override;
    bool touchSupported() const override { return true; }

  private:
    InputSystem& system_;
    std::multimap<int, std::function<void()>> byFrame_;
    std::multimap<double, std::function<void()>> byTime_;
    std::map<int, Vector2> fingers_;  // where each finger down is
};

}  // namespace strike
