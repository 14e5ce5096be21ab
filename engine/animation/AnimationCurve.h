#pragma once
// A key-framed float curve over time (seconds), read by clips to drive one property.
#include <vector>

namespace strike {

struct Keyframe {
    float time = 0;  // seconds from the clip start
    float value = 0;
    float inTangent = 0;   // slope (value per second) arriving at the key; smooth curves only
    float outTangent = 0;  // slope leaving the key; smooth curves only
};

enum class CurveInterpolation {
    Linear,  // straight segments between keys
    Smooth,  // cubic Hermite segments through the keys' tangents
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation);

    // Keys (time, value) joined by straight lines.
    static AnimationCurve Linear(std::vector<Keyframe> keys);
    // Keys (time, value) joined smoothly; tangents are computed (flat at the ends).
    static AnimationCurve Smooth(std::vector<Keyframe> keys);

    // Value at `time`; before the first key the first value, after the last the last value.
    // An empty curve gives 0.
    float Evaluate(float time) const;
    // Slopes that pass smoothly through every key: each inner key takes the slope between its
    // neighbours, the first and last keys are flat.
    void ComputeAutoTangents();

    const std::vector<Keyframe>& keys() const { return keys_; }
    CurveInterpolation interpolation() const { return interpolation_; }
    // Time of the last key; 0 for an empty curve.
    float duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

  private:
    std::vector<Keyframe> keys_;
    CurveInterpolation interpolation_ = CurveInterpolation::Linear;
};

}  // namespace strike
