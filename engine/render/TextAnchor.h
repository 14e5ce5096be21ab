#pragma once
// Which point of a block of text sits at its position.
#include "engine/core/TypeRegistry.h"

namespace strike {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

template <>
struct EnumNames<TextAnchor> {
    static EnumTable Get() {
        return {{"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
                {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8}};
    }
};

}  // namespace strike
