#pragma once
// Immediate-mode drawing for OnGUI. Rects are pixels with the origin at the top left. Calls
// draw only in the Repaint pass (see Event.h) and do nothing outside OnGUI.
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/ui/GUIStyle.h"

namespace strike {

class GUI {
  public:
    GUI() = delete;

    // Tints everything drawn, texts included. Back to white before each behaviour's OnGUI.
    static inline thread_local Color color = Color::white();
    // Order between behaviours: a lower depth draws on top. Read after each behaviour's
    // OnGUI in the Repaint pass, and back to 0 before the next one.
    static inline thread_local int depth = 0;

    // The styles used when a call names none; game code may change them.
    static GUISkin& skin();

    // A background (style.normal) with the text set in it.
    static void Box(const Rect& position, std::string_view text);
    static void Box(const Rect& position, std::string_view text, const GUIStyle& style);
    // The same as Box; the default label style has no background.
    static void Label(const Rect& position, std::string_view text);
    static void Label(const Rect& position, std::string_view text, const GUIStyle& style);
    // The whole texture stretched over the rect; nothing for a null texture.
    static void DrawTexture(const Rect& position, Texture* image);
    // True in the MouseUp pass when a finger that came down on the button lifts on it (a
    // cancelled finger never clicks).
    static bool Button(const Rect& position, std::string_view text);
    static bool Button(const Rect& position, std::string_view text, const GUIStyle& style);
};

}  // namespace strike
