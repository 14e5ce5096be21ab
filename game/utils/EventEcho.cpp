/*
 * Logs interface and movement stick events under the object's name. The interface methods go
 * straight to Echo, some adding the press sound, while stick events are subscribed on enabling,
 * dropped on disabling, and pass through OnStick, which thins out the moves.
 */
#include "game/utils/EventEcho.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/touch/StickEvents.h"

namespace strike {

void EventEcho::Reflect(TypeBuilder<EventEcho>& b) {
    STRIKE_FIELDS(b, pressSound, echoStick, stickEchoInterval)
        .Method("Pressed", &EventEcho::Pressed)
        .Method("Released", &EventEcho::Released)
        .Method("Clicked", &EventEcho::Clicked)
        .Method("ValueChanged", &EventEcho::ValueChanged);
}

void EventEcho::Echo(const std::string& what) const {
    Log::Info(name() + ": " + what);
}

void EventEcho::PlayPressSound() {
    if (!pressSound) return;
    AudioSource* source = GetComponent<AudioSource>();
    // The source is added on the first press that needs one and found again on later presses.
    if (!source) source = gameObject()->AddComponent<AudioSource>();
    source->PlayOneShot(pressSound);
}

void EventEcho::Pressed() {
    Echo("pressed");
    PlayPressSound();
}
void EventEcho::Released() {
    Echo("released");
}
void EventEcho::Clicked() {
    Echo("clicked");
    PlayPressSound();
}
void EventEcho::ValueChanged(float value) {
    Echo("value " + Mathf::FormatGeneral(value));
}

void EventEcho::OnEnable() {
    // Read only here, so switching echoStick on while already enabled has no effect until the next
    // enable.
    if (!echoStick) return;
    StickEvents& stick = engine().GetSystem<StickEvents>();
    stick.onMoveStart.AddListener(*this,
                                  [this](const MovingJoystick& m) { OnStick("move start", m); });
    stick.onMove.AddListener(*this, [this](const MovingJoystick& m) { OnStick("move", m); });
    stick.onMoveEnd.AddListener(*this, [this](const MovingJoystick& m) { OnStick("move end", m); });
}

void EventEcho::OnDisable() {
    // Only heard while enabled; a destroyed echo would be dropped anyway.
    if (StickEvents* stick = engine().FindSystem<StickEvents>()) stick->RemoveListeners(*this);
}

void EventEcho::OnStick(const char* phase, const MovingJoystick& move) {
    // Moves arrive every frame; print them at a readable pace, the edges always.
    const bool isMove = std::string_view(phase) == "move";
    // With the default 0.25 s, a line printed at 10.0 holds back moves until 10.25. Unscaled time
    // keeps this pace when the game is slowed or paused.
    if (isMove && Time::unscaledTime() - lastStickEcho_ < stickEchoInterval) return;
    // Start and end lines set the time too, so the first move after a start also waits out the
    // interval.
    lastStickEcho_ = Time::unscaledTime();
    Echo(move.joystickName + " " + phase + " (" + Mathf::FormatGeneral(move.joystickAxis.x) + ", " +
         Mathf::FormatGeneral(move.joystickAxis.y) + ")");
    if (std::string_view(phase) == "move start") PlayPressSound();
}

}  // namespace strike
