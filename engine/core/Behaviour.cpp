/*
 * Implements what a behaviour can ask for itself: being switched on or off, timed sequences and
 * delayed calls. Nothing is scheduled here; after checking names and state, each method passes the
 * request to the engine with this behaviour as owner, which is how the engine later finds and ends
 * it.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace strike {

void Behaviour::Reflect(TypeBuilder<Behaviour>& b) {
    b.Field("enabled", &Behaviour::enabled_);
}

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive object only the flag changes; the engine reads it when the object is
    // activated.
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    if (on)
        engine().ComponentActivated(this);
    else
        engine().ComponentDeactivated(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

// Needs an active object but not an enabled behaviour. A refused start returns an empty handle.
RoutineHandle Behaviour::StartCoroutine(Routine routine, std::string_view name) {
    if (!gameObject()->activeInHierarchy()) {
        Log::Error("timed sequence not started: " + gameObject()->name + " is inactive");
        return {};
    }
    return engine().StartRoutine(this, std::move(routine), name);
}

RoutineHandle Behaviour::StartCoroutine(std::string_view registeredName) {
    const RoutineInfo* info = type().FindRoutine(registeredName);
    if (!info) {
        Log::Error("no timed sequence named " + std::string(registeredName) + " on " + type().name);
        return {};
    }
    return StartCoroutine(info->start(this), registeredName);
}

void Behaviour::StopCoroutine(std::string_view name) {
    // The engine takes an empty name to mean all sequences, so an empty one must not get through
    // here.
    if (!name.empty()) engine().StopRoutines(this, name);
}
void Behaviour::StopCoroutine(RoutineHandle handle) {
    engine().StopRoutine(this, handle);
}
void Behaviour::StopAllCoroutines() {
    engine().StopRoutines(this, {});
}

void Behaviour::Invoke(std::string_view method, float delay) {
    // A repeat of 0 makes the engine drop the call after it has run once.
    InvokeRepeating(method, delay, 0);
}

// Checks the method now, so that a wrong name is reported where the call is made and not when it
// falls due.
void Behaviour::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
    const MethodInfo* m = type().FindMethod(method);
    if (!m) {
        Log::Error("Invoke: no method named " + std::string(method) + " on " + type().name);
        return;
    }
    if (m->takesArgument) {
        Log::Error("Invoke: " + std::string(method) + " on " + type().name +
                   " needs an argument, which a delayed call cannot give");
        return;
    }
    engine().AddInvoke(this, method, delay, repeatRate);
}

void Behaviour::CancelInvoke() {
    engine().CancelInvokes(this, {});
}
void Behaviour::CancelInvoke(std::string_view method) {
    // As with sequences, an empty name would cancel every call of this behaviour.
    if (!method.empty()) engine().CancelInvokes(this, method);
}
bool Behaviour::IsInvoking(std::string_view method) const {
    return !method.empty() && engine().HasInvoke(this, method);
}
bool Behaviour::IsInvoking() const {
    return engine().HasInvoke(this, {});
}

}  // namespace strike
