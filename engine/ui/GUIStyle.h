#pragma once
// Looks for the immediate-mode GUI (GUI::Box, GUI::Label, GUI::Button). Font sizes are pixels.
#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/data/Font.h"
#include "engine/data/Texture.h"
#include "engine/render/FontStyle.h"
#include "engine/render/TextAnchor.h"

namespace strike {

struct GUIStyleState {
    Asset<Texture> background;               // stretched over the rect
    Color backgroundColor = Color::clear();  // solid fill used when there is no background
    Color textColor = Color::white();

    bool hasBackground() const { return background || backgroundColor.a > 0; }
};

struct GUIStyle {
    static constexpr int kDefaultFontSize = 14;

    GUIStyleState normal;
    GUIStyleState active;  // a GUI::Button being held; without a background, normal is used
    Asset<Font> font;      // as Text::font: drawn with the interface font for now
    int fontSize = 0;      // pixels; 0: kDefaultFontSize
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
};

// The styles GUI calls without a style use.
struct GUISkin {
    GUIStyle box;
    GUIStyle label;
    GUIStyle button;

    static GUISkin Default();
};

}  // namespace strike
