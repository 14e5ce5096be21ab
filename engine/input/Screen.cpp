/*
 * Forwards each call to the InputSystem of the current engine, which holds the values and rejects
 * bad ones. The system is looked up on every call, so the result follows whichever engine is
 * current.
 */
#include "engine/input/Screen.h"

#include "engine/core/EngineContext.h"
#include "engine/input/InputSystem.h"

namespace strike {
namespace {
InputSystem& System() {
    return EngineContext::Current().GetSystem<InputSystem>();
}
}  // namespace

// Timeouts pass between the two classes untranslated, so their special values must stay equal.
static_assert(Screen::NeverSleep == InputSystem::kNeverSleep);
static_assert(Screen::SystemSetting == InputSystem::kSystemSetting);

int Screen::width() {
    return System().screenWidth();
}
int Screen::height() {
    return System().screenHeight();
}
float Screen::dpi() {
    return System().dpi();
}
void Screen::SetSize(int width, int height) {
    System().SetScreenSize(width, height);
}
void Screen::SetDpi(float dpi) {
    System().SetDpi(dpi);
}
int Screen::sleepTimeout() {
    return System().sleepTimeout();
}
void Screen::SetSleepTimeout(int timeout) {
    System().SetSleepTimeout(timeout);
}

}  // namespace strike
