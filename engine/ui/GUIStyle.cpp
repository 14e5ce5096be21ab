/*
 * Builds the starting look of boxes, labels and buttons; whatever is not assigned here keeps the
 * defaults of GUIStyle and GUIStyleState.
 */
#include "engine/ui/GUIStyle.h"

namespace strike {

GUISkin GUISkin::Default() {
    GUISkin s;
    s.box.normal.backgroundColor = {0.1f, 0.1f, 0.1f, 0.75f};
    s.box.alignment = TextAnchor::UpperCenter;
    s.label.wordWrap = true;
    s.button.normal.backgroundColor = {0.25f, 0.25f, 0.25f, 0.9f};
    s.button.active.backgroundColor = {0.45f, 0.45f, 0.45f, 0.95f};
    s.button.alignment = TextAnchor::MiddleCenter;
    return s;
}

}  // namespace strike
