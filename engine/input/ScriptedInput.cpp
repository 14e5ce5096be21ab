/*
 * Feeds an InputSystem from code instead of a device. Direct calls such as TouchDown push an event
 * right away, while At and AtTime store callbacks that Poll runs once due; since Poll comes before
 * the frame's events are applied, what they push counts in that frame. The finger map remembers
 * where each finger is, so a lift or cancel needs no position and a move of an absent finger is
 * refused.
 */
#include "engine/input/ScriptedInput.h"

#include <cassert>
#include <cmath>
#include <string>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace strike {
namespace {
// Times arrive as float seconds; don't let their rounding put an entry off by a frame.
constexpr double kTimeSlack = 1e-6;
}  // namespace

ScriptedInput& ScriptedInput::Install(EngineContext& engine) {
    InputSystem& system = engine.GetSystem<InputSystem>();
    if (auto* existing = dynamic_cast<ScriptedInput*>(system.backend())) return *existing;
    auto owned = std::make_unique<ScriptedInput>(system);
    // The reference is taken before ownership moves to the system. The object itself stays in
    // place, so it remains valid until another backend is installed.
    ScriptedInput& ref = *owned;
    system.SetBackend(std::move(owned));
    return ref;
}

ScriptedInput::ScriptedInput(InputSystem& system) : system_(system) {}

void ScriptedInput::TouchDown(int finger, Vector2 position) {
    fingers_[finger] = position;
    system_.Push(InputEvent::Finger(InputEvent::Type::FingerDown, finger, position));
}

void ScriptedInput::TouchMove(int finger, Vector2 position) {
    auto it = fingers_.find(finger);
    assert(it != fingers_.end() && "TouchMove of a finger that is not down");
    if (it == fingers_.end()) return;
    it->second = position;
    system_.Push(InputEvent::Finger(InputEvent::Type::FingerMove, finger, position));
}

void ScriptedInput::TouchUp(int finger) {
    auto it = fingers_.find(finger);
    assert(it != fingers_.end() && "TouchUp of a finger that is not down");
    if (it == fingers_.end()) return;
    // The event copies the remembered position, so it must be pushed before the entry is erased.
    system_.Push(InputEvent::Finger(InputEvent::Type::FingerUp, finger, it->second));
    fingers_.erase(it);
}

void ScriptedInput::TouchCancel(int finger) {
    auto it = fingers_.find(finger);
    assert(it != fingers_.end() && "TouchCancel of a finger that is not down");
    if (it == fingers_.end()) return;
    system_.Push(InputEvent::Finger(InputEvent::Type::FingerCancel, finger, it->second));
    fingers_.erase(it);
}

void ScriptedInput::KeyDown(KeyCode key) {
    // Keys are not tracked here; the input system ignores a press of a held key and a release of
    // one that is up.
    system_.Push(InputEvent::Key(key, true));
}
void ScriptedInput::KeyUp(KeyCode key) {
    system_.Push(InputEvent::Key(key, false));
}
void ScriptedInput::MovePointer(Vector2 position) {
    system_.Push(InputEvent::Pointer(position));
}

void ScriptedInput::SetAxis(const std::string& name, float value) {
    system_.Push(InputEvent::AxisValue(name, value));
}

void ScriptedInput::At(int frame, std::function<void()> fn) {
    const int now = system_.engine().time().frameCount;
    assert(frame >= now && "scripted input scheduled for a frame that has begun");
    if (frame < now)
        Log::Warning("scripted input for frame " + std::to_string(frame) + " runs late, at frame " +
                     std::to_string(now));
    // A late entry is still stored, and the next Poll runs it. A multimap keeps equal keys in the
    // order they were added.
    byFrame_.emplace(frame, std::move(fn));
}

void ScriptedInput::AtTime(float seconds, std::function<void()> fn) {
    if (!std::isfinite(seconds)) {  // it would never come due, or break the timeline's order
        Log::Error("ScriptedInput: AtTime needs a finite time; entry dropped");
        return;
    }
    byTime_.emplace(seconds, std::move(fn));
}

// Due frame entries run first, then due time entries, each group in timeline order. What a
// callback schedules waits for a later Poll, even if it is already due.
void ScriptedInput::Poll() {
    const TimeState& time = system_.engine().time();
    // Entries may schedule more entries; take the due ones out first.
    std::vector<std::function<void()>> due;
    auto it = byFrame_.begin();
    for (; it != byFrame_.end() && it->first <= time.frameCount; ++it)
        due.push_back(std::move(it->second));
    byFrame_.erase(byFrame_.begin(), it);
    auto jt = byTime_.begin();
    // 0.1f widens to about 0.1000000015, so without the slack a frame beginning at exactly 0.1
    // would miss the entry and run it one frame later.
    for (; jt != byTime_.end() && jt->first <= time.realtime + kTimeSlack; ++jt)
        due.push_back(std::move(jt->second));
    byTime_.erase(byTime_.begin(), jt);
    for (auto& fn : due) fn();
}

}  // namespace strike
