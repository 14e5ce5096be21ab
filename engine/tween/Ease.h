#pragma once
// Easing curves for tweens: progress in, eased progress out. Every curve maps 0 to 0 and 1
// to 1; EaseOutBack overshoots past 1 on the way (about 1.1) and settles back.
#include "engine/core/TypeRegistry.h"

namespace strike {

enum class Ease {
    Linear,
    EaseInQuad,     // starts slow
    EaseOutQuad,    // ends slow
    EaseInOutQuad,  // slow at both ends
    EaseInCubic,
    EaseOutCubic,
    EaseOutBack,    // passes the end a little and comes back: panels settling in
    EaseOutBounce,  // bounces against the end: drops landing
};

template <>
struct EnumNames<Ease> {
    static EnumTable Get() {
        return {{"Linear", 0},      {"EaseInQuad", 1},   {"EaseOutQuad", 2}, {"EaseInOutQuad", 3},
                {"EaseInCubic", 4}, {"EaseOutCubic", 5}, {"EaseOutBack", 6}, {"EaseOutBounce", 7}};
    }
};

// Eased progress for t in [0, 1] (t is clamped).
float ApplyEase(Ease ease, float t);

}  // namespace strike
