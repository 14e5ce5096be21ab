/*
 * Turns tween progress into eased progress with one stateless polynomial per curve. ApplyEase
 * clamps the input first, so no curve has to handle values outside 0..1, and hands the piecewise
 * bounce to OutBounce.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Mathf.h"

namespace strike {
namespace {

// Four parabolas of equal steepness that touch 1 where they join: at t = 1 / 2.75 the first gives
// 7.5625 / 7.5625 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::EaseInQuad:
            return t * t;
        case Ease::EaseOutQuad:
            return t * (2 - t);
        case Ease::EaseInOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::EaseInCubic:
            return t * t * t;
        case Ease::EaseOutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::EaseOutBack: {
            // The usual overshoot constant: about 10 % past the end.
            constexpr float c = 1.70158f;
            // u runs from -1 to 0, so the start is 1 - (c + 1) + c = 0 and the end is 1.
            const float u = t - 1;
            return 1 + (c + 1) * u * u * u + c * u * u;
        }
        case Ease::EaseOutBounce:
            return OutBounce(t);
    }
    return t;
}

}  // namespace strike
