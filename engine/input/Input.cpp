/*
 * Forwards static calls to the InputSystem of the current engine and keeps no state of its own.
 * Most reads go through Reader and fall back to a neutral value when there is no engine or system.
 * Setters and the axis reads go through Writer, which needs a current engine. Mouse buttons are
 * translated to key codes and then follow the same path as keys.
 */
#include "engine/input/Input.h"

#include <cassert>
#include <string>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace strike {
namespace {

// Reads don't create the system: no system simply means no input yet.
const InputSystem* Reader() {
    EngineContext* engine = EngineContext::CurrentOrNull();
    return engine ? engine->FindSystem<InputSystem>() : nullptr;
}

// The axis reads use this too, so unlike key reads they have no fallback for a missing engine.
InputSystem& Writer() {
    return EngineContext::Current().GetSystem<InputSystem>();
}

KeyCode MouseKey(int button) {
    assert(button >= 0 && button <= 2 && "mouse buttons are 0, 1 and 2");
    // With asserts compiled out, a bad button becomes None instead of some unrelated key code.
    if (button < 0 || button > 2) return KeyCode::None;
    // Relies on the three mouse codes being consecutive in KeyCode: button 2 is Mouse0 + 2.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

}  // namespace

int Input::touchCount() {
    const InputSystem* s = Reader();
    return s ? static_cast<int>(s->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    const InputSystem* s = Reader();
    // With no system the count is 0, so any index is out of range and the checks below also cover
    // a null s.
    const int count = s ? static_cast<int>(s->touches().size()) : 0;
    assert(index >= 0 && index < count && "touch index out of range");
    // With asserts compiled out, a bad index logs an error and gives a default Touch rather than
    // reading outside the list.
    if (index < 0 || index >= count) {
        Log::Error("Input::GetTouch(" + std::to_string(index) + ") with " + std::to_string(count) +
                   " touches");
        return {};
    }
    return s->touches()[static_cast<std::size_t>(index)];
}

// Returns a copy, so the caller may keep or change the list.
std::vector<Touch> Input::touches() {
    const InputSystem* s = Reader();
    return s ? s->touches() : std::vector<Touch>{};
}

Vector3 Input::mousePosition() {
    const InputSystem* s = Reader();
    return s ? Vector3(s->mousePosition()) : Vector3::zero();
}

bool Input::GetMouseButton(int button) {
    return GetKey(MouseKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return GetKeyDown(MouseKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return GetKeyUp(MouseKey(button));
}

bool Input::GetKey(KeyCode key) {
    const InputSystem* s = Reader();
    return s && s->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    const InputSystem* s = Reader();
    return s && s->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    const InputSystem* s = Reader();
    return s && s->GetKeyUp(key);
}

// The second argument selects raw values; false asks for the smoothed ones.
float Input::GetAxis(std::string_view name) {
    return Writer().GetAxis(name, false);
}
float Input::GetAxisRaw(std::string_view name) {
    return Writer().GetAxis(name, true);
}

bool Input::backKeyDown() {
    return GetKeyDown(KeyCode::Escape) || GetKeyDown(kGamepadBack);
}

bool Input::touchSupported() {
    const InputSystem* s = Reader();
    return s && s->touchSupported();
}
// The test is inverted because multi-touch is on by default: with no system the answer is true.
bool Input::multiTouchEnabled() {
    const InputSystem* s = Reader();
    return !s || s->multiTouchEnabled();
}
void Input::SetMultiTouchEnabled(bool enabled) {
    Writer().SetMultiTouchEnabled(enabled);
}

void Cursor::SetLockState(CursorLockMode mode) {
    Writer().SetCursorLockState(mode);
}
// With no system the cursor counts as not locked.
CursorLockMode Cursor::lockState() {
    const InputSystem* s = Reader();
    return s ? s->cursorLockState() : CursorLockMode::None;
}
void Cursor::SetVisible(bool visible) {
    Writer().SetCursorVisible(visible);
}
// As with multi-touch, no system means the default, a visible cursor.
bool Cursor::visible() {
    const InputSystem* s = Reader();
    return !s || s->cursorVisible();
}
void Cursor::SetCaptured(bool captured) {
    Writer().SetPointerCaptured(captured);
}
bool Cursor::captured() {
    const InputSystem* s = Reader();
    return s && s->pointerCaptured();
}

}  // namespace strike
