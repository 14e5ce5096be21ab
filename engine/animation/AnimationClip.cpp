/*
 * Builds clip curves, maps property names to transform channels and checks a clip's data.
 * Validation accepts a transform curve only if the pose parser recognises its property name. It
 * changes nothing and returns its findings as text, so the caller decides whether to reject the
 * clip. The last key time is read from the end of each curve, so it is the latest time only when
 * the keys are in time order.
 */
#include "engine/animation/AnimationClip.h"

#include <cmath>

namespace strike {

std::optional<PoseProperty> ParsePoseProperty(std::string_view property) {
    static constexpr std::pair<std::string_view, PoseChannel> kPrefixes[] = {
        {"localPosition.", PoseChannel::Position},
        {"localEulerAngles.", PoseChannel::Euler},
        {"localScale.", PoseChannel::Scale},
    };
    for (const auto& [prefix, channel] : kPrefixes) {
        // The exact length leaves one character after the prefix, so "localPosition.xy" and a bare
        // "localPosition." both end in nullopt.
        if (property.size() != prefix.size() + 1 || !property.starts_with(prefix)) continue;
        const char axis = property.back();
        // 'x', 'y' and 'z' are consecutive characters, so "localScale.y" gives axis 1.
        if (axis >= 'x' && axis <= 'z') return PoseProperty{channel, axis - 'x'};
    }
    return std::nullopt;
}

ClipCurve ClipCurve::Pose(std::string path, std::string property, AnimationCurve curve) {
    return ClipCurve{std::move(path), "Transform", std::move(property), std::move(curve)};
}

// An empty `type` or "Transform" makes drivesTransform() true, and validation then expects `field`
// to be a pose property.
ClipCurve ClipCurve::Field(std::string path, std::string type, std::string field,
                           AnimationCurve curve) {
    return ClipCurve{std::move(path), std::move(type), std::move(field), std::move(curve)};
}

std::vector<std::string> AnimationClip::Validate() const {
    std::vector<std::string> problems;
    const std::string who = "animation clip '" + name + "'";
    if (name.empty()) problems.push_back("an animation clip has no name");
    // The finite test is needed because NaN < 0 is false, so the range check alone would let NaN
    // through.
    if (!std::isfinite(length) || length < 0)
        problems.push_back(who + ": length must be a finite number of seconds, 0 or more");
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const ClipCurve& curve = curves[c];
        const std::string where = who + ", curve " + std::to_string(c) + " (" +
                                  (curve.path.empty() ? "" : curve.path + " ") + curve.property +
                                  ")";
        if (curve.drivesTransform()) {
            if (!ParsePoseProperty(curve.property))
                problems.push_back(where +
                                   ": a Transform curve drives localPosition, localEulerAngles or "
                                   "localScale .x/.y/.z");
        } else if (curve.property.empty()) {
            problems.push_back(where + ": names no field of " + curve.type);
        }
        const auto& keys = curve.curve.keys();
        if (keys.empty()) problems.push_back(where + ": has no keys");
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const Keyframe& key = keys[k];
            const bool finite = std::isfinite(key.time) && std::isfinite(key.value) &&
                                std::isfinite(key.inTangent) && std::isfinite(key.outTangent);
            if (!finite) {
                problems.push_back(where + ": key " + std::to_string(k) +
                                   " is not a finite number");
            } else if (k > 0 && key.time < keys[k - 1].time) {
                // Equal times pass, which allows a step: times 0, 0.5, 0.5, 1 are accepted, while
                // 0, 0.5, 0.4 reports key 2.
                problems.push_back(where + ": key " + std::to_string(k) +
                                   " comes before the key ahead of it; keys go in time order");
            }
        }
    }
    return problems;
}

float AnimationClip::LastKeyTime() const {
    // Starting at 0 makes a clip without curves give 0.
    float last = 0;
    for (const ClipCurve& c : curves) last = std::max(last, c.curve.duration());
    return last;
}

}  // namespace strike
