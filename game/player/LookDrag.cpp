/*
 * Shared steps of drag-to-look: a touch passes IsLookTouch, FromTop flips its position, DragTurn
 * turns the pixel difference into degrees, and ClampLookAngle limits the result.
 */
#include "game/player/LookDrag.h"

#include <cmath>

#include "engine/core/EngineContext.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/ui/UISystem.h"

namespace strike {

bool IsLookTouch(const Touch& touch, int minX) {
    if (touch.position.x < float(minX)) return false;
    EngineContext* engine = EngineContext::CurrentOrNull();
    UISystem* ui = engine ? engine->FindSystem<UISystem>() : nullptr;
    // Without an engine or a UI system there is nothing to block the touch, so it counts.
    return !(ui && ui->IsPointerOverUI(touch.fingerId));
}

Vector2 FromTop(const Vector2& position) {
    return {position.x, float(Screen::height()) - position.y};
}

float DragTurn(float previous, float pixels, float sensitivityControl, float sensitivity) {
    // At a control of 0.5 the trailing 2 cancels out: 100 pixels at sensitivity 0.75 in a 0.02 s
    // frame add 100 * 0.75 * 0.02 * 1.8 = 2.7 degrees.
    return previous + sensitivityControl * (pixels * sensitivity * Time::deltaTime() * 1.8f) * 2;
}

float ClampLookAngle(float angle, float min, float max) {
    return Mathf::Clamp(std::fmod(angle, 360.0f), min, max);
}

}  // namespace strike
