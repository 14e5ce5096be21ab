/*
 * Passes a string to the draw list with a style whose sizes StyleFor has converted from canvas
 * units to pixels. Awake first replaces unusable sizes from data.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Log.h"

namespace strike {

void Text::Reflect(TypeBuilder<Text>& b) {
    b.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Field("resizeTextMinSize", &Text::resizeTextMinSize)
        .Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
}

void Text::Awake() {
    Graphic::Awake();
    if (fontSize <= 0) {
        Log::Warning("Text on " + name() + ": fontSize must be above 0; using 14");
        fontSize = 14;
    }
    // The two limits are replaced as a pair, so that min cannot end up above max.
    if (resizeTextMinSize <= 0 || resizeTextMaxSize < resizeTextMinSize) {
        Log::Warning("Text on " + name() + ": best-fit sizes need 0 < min <= max; using 10..40");
        resizeTextMinSize = 10;
        resizeTextMaxSize = 40;
    }
}

UITextStyle Text::StyleFor(const UIFrame& frame) const {
    // Text is upright: its size follows the vertical scale only.
    const float pixels = std::fabs(frame.scale.y);
    UITextStyle style;
    // Example: size 14 under a vertical scale of 2 or -2 becomes 28 pixels; a negative size would
    // make AddText drop the text.
    style.fontSize = float(fontSize) * pixels;
    style.alignment = alignment;
    style.wrap = wrap;
    // Without best fit both limits keep their default 0, which leaves fontSize in force.
    if (resizeTextForBestFit) {
        style.bestFitMin = float(resizeTextMinSize) * pixels;
        style.bestFitMax = float(resizeTextMaxSize) * pixels;
    }
    style.font = font.get();
    return style;
}

void Text::Draw(UIDrawList& list, const UIFrame& frame) {
    list.AddText(frame.screenRect(), text, drawColor(), StyleFor(frame));
}

}  // namespace strike
