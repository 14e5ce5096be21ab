#pragma once
// How a held button acts for aiming and sprinting: hold (on while held), toggle (each press
// flips it) or both (a tap flips it, a long press holds it). Each mode stands for the hold
// threshold of the press latches that implement it.
#include "engine/core/TypeRegistry.h"

namespace strike {

enum class PressMode { hold = 0, toggle = 1, both = 2 };

template <>
struct EnumNames<PressMode> {
    static EnumTable Get() { return {{"hold", 0}, {"toggle", 1}, {"both", 2}}; }
};

// Seconds of scaled time after which a press counts as held: 0, 999 (never) and 0.4.
float HoldThreshold(PressMode mode);

}  // namespace strike
