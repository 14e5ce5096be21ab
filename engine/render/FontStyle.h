#pragma once
// The face a text is set in. Bold thickens the strokes; the interface fonts have no slanted
// face, so the italic styles draw upright.
#include "engine/core/TypeRegistry.h"

namespace strike {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

template <>
struct EnumNames<FontStyle> {
    static EnumTable Get() {
        return {{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}};
    }
};

constexpr bool IsBold(FontStyle s) {
    return s == FontStyle::Bold || s == FontStyle::BoldAndItalic;
}

}  // namespace strike
