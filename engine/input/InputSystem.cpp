/*
 * Turns backend events into one fixed picture of input per frame. BeginFrame clears last frame's
 * edges, polls the backend, then runs put-off events and newly queued ones in order through
 * ApplyOrDefer, which sends each to the touch tracker, the key table, the pointer or the axes. An
 * event that would hide an edge of this frame moves to deferred_ and leads the next one.
 * Afterwards the first finger is mirrored onto the pointer and Mouse0, and the axes are smoothed
 * from the resulting keys. The setters keep screen, cursor and sleep state here and pass the
 * cursor and sleep part to the backend.
 */
#include "engine/input/InputSystem.h"

#include <cassert>
#include <cmath>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

namespace strike {

InputSystem::InputSystem(EngineContext& engine)
    : engine_(engine),
      screenWidth_(engine.options().screenWidth),
      screenHeight_(engine.options().screenHeight) {}

InputSystem::~InputSystem() = default;

// Passing null removes the backend. The release goes through the queue, so it applies at the next
// BeginFrame, after whatever the old source had already pushed. The new backend is told the
// current cursor, capture and sleep state at once, because the setters later report changes to it
// and not the starting values.
void InputSystem::SetBackend(std::unique_ptr<InputBackend> backend) {
    // Nothing stays held by a source that left.
    if (backend_) queue_.push_back(InputEvent::ReleaseEverything());
    backend_ = std::move(backend);
    if (backend_) {
        backend_->ApplyCursor(lockState_, cursorVisible_);
        backend_->ApplyPointerCapture(pointerCaptured_);
        backend_->ApplySleepTimeout(sleepTimeout_);
    }
}

void InputSystem::Push(InputEvent e) {
    queue_.push_back(std::move(e));
}

// The order matters: edges are cleared before events set new ones, and Poll runs before the queue
// is drained, so what the backend pushes there counts for this frame.
void InputSystem::BeginFrame() {
    const TimeState& time = engine_.time();
    tracker_.StartFrame(time.realtime);
    for (KeyState& k : keys_) k.down = k.up = false;
    if (backend_) backend_->Poll();

    std::vector<InputEvent> events;
    // Older put-off events go first to keep each key's and finger's history in order. Swapping
    // them out also leaves deferred_ empty for ApplyOrDefer, which appends to it while this local
    // list is being walked.
    events.swap(deferred_);
    for (InputEvent& e : queue_) events.push_back(std::move(e));
    queue_.clear();
    waitingFingers_.clear();
    waitingKeys_.fill(false);
    for (const InputEvent& e : events) ApplyOrDefer(e);

    tracker_.FinishFrame();
    // Runs after the events, so a primary finger's position replaces one a mouse event set in this
    // frame, and before the axes read the keys.
    SimulateMouseWithPrimaryTouch();
    // The previous frame's length is the time since the last sample.
    axes_.Update(time.unscaledDeltaTime, [this](KeyCode k) { return GetKey(k); });
}

// Once one event of a key waits, its later ones must wait too, or they would overtake it. Down,
// up, down of one key in a single batch: the first down applies now, the up next frame, the second
// down the frame after. Other keys and fingers are not held back.
void InputSystem::ApplyOrDefer(const InputEvent& e) {
    using Type = InputEvent::Type;
    const bool isFinger = e.type == Type::FingerDown || e.type == Type::FingerMove ||
                          e.type == Type::FingerUp || e.type == Type::FingerCancel;
    const bool isKey = e.type == Type::KeyDown || e.type == Type::KeyUp;
    // Codes outside the table are dropped here, because waitingKeys_ and Key() index by code
    // without a check.
    if (isKey && (e.key <= KeyCode::None || e.key >= KeyCode::Count)) return;
    bool* waitingKey = isKey ? &waitingKeys_[static_cast<std::size_t>(e.key)] : nullptr;
    const bool waiting =
        (isFinger && waitingFingers_.count(e.finger)) || (waitingKey && *waitingKey);
    if (!waiting && Apply(e)) return;
    if (isFinger) waitingFingers_.insert(e.finger);
    if (waitingKey) *waitingKey = true;
    deferred_.push_back(e);
}

bool InputSystem::Apply(const InputEvent& e) {
    using Type = InputEvent::Type;
    switch (e.type) {
        case Type::FingerDown:
        case Type::FingerMove:
        case Type::FingerUp:
        case Type::FingerCancel:
            return tracker_.Apply(e);
        case Type::KeyDown:
        case Type::KeyUp:
            return ApplyKey(e.key, e.type == Type::KeyDown);
        case Type::PointerMove:
            pointer_ = e.position;
            pointerKnown_ = true;
            return true;
        case Type::Axis:
            axes_.SetAnalog(e.axis, e.value);
            return true;
        case Type::ReleaseAll:
            // Releases take the same path as single events, so a key pressed in this very frame
            // still reads as down and is let go in the next. Axes have no edges to keep and reset
            // at once.
            for (int finger : tracker_.ActiveFingers())
                ApplyOrDefer(InputEvent::Finger(Type::FingerCancel, finger, {}));
            for (int k = 1; k < kKeyCodeCount; ++k)
                if (keys_[static_cast<std::size_t>(k)].held)
                    ApplyOrDefer(InputEvent::Key(static_cast<KeyCode>(k), false));
            axes_.Reset();
            return true;
    }
    return true;
}

// Returns false when the event must wait a frame. Pressing a held key or releasing one that is up
// changes nothing and counts as done, so repeated events make no second edge.
bool InputSystem::ApplyKey(KeyCode key, bool down) {
    KeyState& k = Key(key);
    if (down) {
        if (k.up) return false;  // released this frame: let the release be seen first
        if (!k.held) {
            k.held = true;
            k.down = true;
        }
        return true;
    }
    if (!k.held) return true;
    if (k.down) return false;  // pressed this frame: keep it held for this one
    k.held = false;
    k.up = true;
    return true;
}

void InputSystem::SimulateMouseWithPrimaryTouch() {
    // Pointer code (menus casting a ray "through the pointer") works the same with a finger.
    const std::vector<Touch>& touches = tracker_.touches();
    KeyState& button = Key(KeyCode::Mouse0);
    // While a primary finger exists, this branch returns early, so no other finger can take over
    // the pointer. When that finger ends, is canceled or is missing from the list, the button is
    // released.
    if (primaryFinger_ >= 0) {
        const Touch* primary = nullptr;
        for (const Touch& t : touches)
            if (t.fingerId == primaryFinger_) primary = &t;
        if (primary) pointer_ = primary->position;
        if (!primary || primary->phase == TouchPhase::Ended ||
            primary->phase == TouchPhase::Canceled) {
            if (button.held) {
                button.held = false;
                button.up = true;
            }
            primaryFinger_ = -1;
        }
        return;
    }
    // Only a finger that lands alone becomes primary. Two fingers that begin in the same frame
    // leave the pointer and Mouse0 as they were.
    if (touches.size() == 1 && touches[0].phase == TouchPhase::Began) {
        primaryFinger_ = touches[0].fingerId;
        pointer_ = touches[0].position;
        pointerKnown_ = true;
        if (!button.held) {
            button.held = true;
            button.down = true;
        }
    }
}

const InputSystem::KeyState* InputSystem::FindKey(KeyCode key) const {
    const int i = static_cast<int>(key);
    if (i <= 0 || i >= kKeyCodeCount) return nullptr;
    return &keys_[static_cast<std::size_t>(i)];
}

bool InputSystem::GetKey(KeyCode key) const {
    const KeyState* k = FindKey(key);
    return k && k->held;
}
bool InputSystem::GetKeyDown(KeyCode key) const {
    const KeyState* k = FindKey(key);
    return k && k->down;
}
bool InputSystem::GetKeyUp(KeyCode key) const {
    const KeyState* k = FindKey(key);
    return k && k->up;
}

float InputSystem::GetAxis(std::string_view name, bool raw) {
    if (std::optional<float> v = axes_.Get(name, raw)) return *v;
    // insert reports true only the first time a name is added, which keeps a query made every
    // frame from filling the log.
    if (unknownAxes_.insert(std::string(name)).second)
        Log::Error("Input axis \"" + std::string(name) +
                   "\" is not defined; use Horizontal, Vertical, Mouse X or Mouse Y");
    return 0;
}

void InputSystem::SetScreenSize(int width, int height) {
    assert(width > 0 && height > 0 && "screen size must be positive");
    if (width <= 0 || height <= 0) return;
    screenWidth_ = width;
    screenHeight_ = height;
}

void InputSystem::SetDpi(float dpi) {
    assert(std::isfinite(dpi) && dpi > 0 && "dpi must be positive");
    if (!std::isfinite(dpi) || dpi <= 0) return;
    dpi_ = dpi;
}

void InputSystem::SetSleepTimeout(int timeout) {
    assert((timeout > 0 || timeout == kNeverSleep || timeout == kSystemSetting) &&
           "sleep timeout: seconds, NeverSleep or SystemSetting");
    // Zero and other negative numbers are refused even where asserts are compiled out, and the old
    // value stays.
    if (timeout <= 0 && timeout != kNeverSleep && timeout != kSystemSetting) return;
    sleepTimeout_ = timeout;
    if (backend_) backend_->ApplySleepTimeout(timeout);
}

void InputSystem::SetCursorLockState(CursorLockMode mode) {
    // An unchanged value returns early, so the backend hears of real changes only.
    if (mode == lockState_) return;
    lockState_ = mode;
    if (backend_) backend_->ApplyCursor(lockState_, cursorVisible_);
}

void InputSystem::SetCursorVisible(bool visible) {
    if (visible == cursorVisible_) return;
    cursorVisible_ = visible;
    if (backend_) backend_->ApplyCursor(lockState_, cursorVisible_);
}

void InputSystem::SetPointerCaptured(bool captured) {
    if (captured == pointerCaptured_) return;
    pointerCaptured_ = captured;
    if (backend_) backend_->ApplyPointerCapture(captured);
}

void InputSystem::RequestQuit() {
    if (!quitRequested_) Log::Info("quit requested");
    quitRequested_ = true;
}

}  // namespace strike
