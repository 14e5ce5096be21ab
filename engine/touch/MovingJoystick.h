#pragma once
// What a movement stick event reports.
#include <string>

#include "engine/core/Vector2.h"

namespace strike {

class TouchStick;

struct MovingJoystick {
    std::string joystickName;
    Vector2 joystickAxis;     // -1..1 on each axis, after dead zone and inversion
    float joystickValue = 0;  // how far the stick is pushed, 0..1 (the axis length)
    TouchStick* joystick = nullptr;
};

}  // namespace strike
