/*
 * Samples a key-framed curve along straight or cubic Hermite segments. Evaluation finds its
 * segment by binary search, so keys must be in ascending time; nothing here sorts or checks them.
 * Tangents are stored on the keys beforehand and matter only to smooth curves.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>

namespace strike {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation)
    : keys_(std::move(keys)), interpolation_(interpolation) {}

AnimationCurve AnimationCurve::Linear(std::vector<Keyframe> keys) {
    return AnimationCurve(std::move(keys), CurveInterpolation::Linear);
}

// Tangents already on the keys are overwritten; the constructor keeps them.
AnimationCurve AnimationCurve::Smooth(std::vector<Keyframe> keys) {
    AnimationCurve curve(std::move(keys), CurveInterpolation::Smooth);
    curve.ComputeAutoTangents();
    return curve;
}

void AnimationCurve::ComputeAutoTangents() {
    const std::size_t n = keys_.size();
    for (std::size_t i = 0; i < n; ++i) {
        float slope = 0;
        if (i > 0 && i + 1 < n) {
            const float span = keys_[i + 1].time - keys_[i - 1].time;
            // Keys (0, 0), (1, 2), (4, 6) give the middle one (6 - 0) / (4 - 0) = 1.5. Neighbours
            // at the same time leave it flat instead of dividing by zero.
            if (span > 0) slope = (keys_[i + 1].value - keys_[i - 1].value) / span;
        }
        keys_[i].inTangent = slope;
        keys_[i].outTangent = slope;
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // First key after `time`; the guards above keep it inside (0, n).
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    // When inner keys share a time, the last of them starts the segment, so the curve jumps there.
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float s = (time - a.time) / span;
    if (interpolation_ == CurveInterpolation::Linear) return a.value + (b.value - a.value) * s;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are per second while s runs from 0 to 1, hence the factor `span`. From (0, 0) with
    // outTangent 1 to (2, 4) with inTangent 0, time 1 gives s = 0.5 and 0.125 * 2 * 1 + 0.5 * 4 =
    // 2.25.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace strike
