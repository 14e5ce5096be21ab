#pragma once
// A raw change reported by an input backend. The input system applies these in order at
// the start of a frame and derives phases and edges from them.
#include <string>
#include <utility>

#include "engine/core/Vector2.h"
#include "engine/input/KeyCode.h"

namespace strike {

struct InputEvent {
    enum class Type {
        FingerDown,    // finger, position
        FingerMove,    // finger, position
        FingerUp,      // finger, position (where it lifted)
        FingerCancel,  // finger
        KeyDown,       // key (mouse buttons included)
        KeyUp,         // key
        PointerMove,   // position of the mouse pointer
        Axis,          // axis name, value (an analog source such as a stick; stays until changed)
        ReleaseAll,    // every finger canceled, every key up (focus lost, backend replaced)
    };

    Type type = Type::ReleaseAll;
    int finger = 0;
    KeyCode key = KeyCode::None;
    Vector2 position;  // pixels, origin bottom-left
    std::string axis;
    float value = 0;

    static InputEvent Finger(Type type, int finger, Vector2 position) {
        InputEvent e;
        e.type = type;
        e.finger = finger;
        e.position = position;
        return e;
    }
    static InputEvent Key(KeyCode key, bool down) {
        InputEvent e;
        e.type = down ? Type::KeyDown : Type::KeyUp;
        e.key = key;
        return e;
    }
    static InputEvent Pointer(Vector2 position) {
        InputEvent e;
        e.type = Type::PointerMove;
        e.position = position;
        return e;
    }
    static InputEvent ReleaseEverything() { return {}; }
    static InputEvent AxisValue(std::string name, float value) {
        InputEvent e;
        e.type = Type::Axis;
        e.axis = std::move(name);
        e.value = value;
        return e;
    }
};

}  // namespace strike
