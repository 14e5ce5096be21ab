#pragma once
// A label on a canvas: UTF-8 text (Latin and common Chinese glyphs come from the interface
// font), set inside the element's rect by alignment.
#include <string>

#include "engine/core/Asset.h"
#include "engine/data/Font.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace strike {

class Text : public Graphic {
    STRIKE_TYPE(Text, Graphic)
    static void Reflect(TypeBuilder<Text>& b);

    std::string text;
    Asset<Font> font;   // empty: the interface font
    int fontSize = 14;  // canvas units (pixels times the canvas scale), > 0
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // break lines at the rect's width; off: one line per '\n'
    // Best fit: shrink or grow to the largest size in [min, max] canvas units that fits.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The style the text is drawn with under a frame's scale (sizes in pixels).
    UITextStyle StyleFor(const UIFrame& frame) const;

    void Awake() override;
    void Draw(UIDrawList& list, const UIFrame& frame) override;
};

}  // namespace strike
