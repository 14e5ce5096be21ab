#pragma once
// The event an immediate-mode GUI pass is about. Each frame the interface system runs every
// OnGUI behaviour through these passes, in order:
//   Layout     once, first
//   MouseDown  per finger that came down this frame (the mouse is finger 0)
//   MouseDrag  per finger that moved
//   MouseUp    per finger that lifted or was cancelled
//   Repaint    once, last; the only pass in which GUI calls draw
// The pointer passes follow the order of the frame's touches. A handler that takes the event
// calls Use(); OnGUI calls after it see EventType::Used.
//
// GUI positions are pixels with the origin at the TOP left (y grows downwards), as
// immediate-mode GUIs have it; everywhere else screen space starts at the bottom left.
#include "engine/core/Vector2.h"

namespace strike {

enum class EventType { MouseDown, MouseUp, MouseDrag, Layout, Repaint, Used };

class Event {
  public:
    EventType type = EventType::Layout;
    Vector2 mousePosition;  // pixels from the top left
    Vector2 delta;          // pixels moved since the last frame, y downwards
    int button = 0;         // always 0: fingers act as the left button
    int clickCount = 0;     // taps in quick succession, from the touch
    int fingerId = -1;      // the finger behind a pointer event

    // The event of the pass being run; null outside OnGUI.
    static Event* current();

    bool isMouse() const {
        return type == EventType::MouseDown || type == EventType::MouseUp ||
               type == EventType::MouseDrag;
    }
    // Marks a pointer event as handled. Layout and Repaint cannot be used up.
    void Use() {
        if (isMouse()) type = EventType::Used;
    }
};

}  // namespace strike
