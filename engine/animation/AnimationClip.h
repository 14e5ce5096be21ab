#pragma once
// A clip: named, key-framed curves on the properties of an object and its children, played
// by the Animation component (or an Animator state). Clips are shared, immutable once
// registered, and read by every player that uses them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/TypeRegistry.h"

namespace strike {

// What happens when playback runs past either end of a clip.
enum class WrapMode {
    Default,       // a clip's "ask the player": the Animation's own wrap mode, else Once
    Once,          // stops at the end (at the start when playing backwards)
    Loop,          // starts over; the time wraps into [0, length)
    ClampForever,  // holds the end pose and keeps playing; the time keeps counting
};

template <>
struct EnumNames<WrapMode> {
    static EnumTable Get() {
        return {{"Default", 0}, {"Once", 1}, {"Loop", 2}, {"ClampForever", 3}};
    }
};

// Which part of a Transform a curve drives.
enum class PoseChannel { Position, Euler, Scale };
struct PoseProperty {
    PoseChannel channel;
    int axis;  // 0 x, 1 y, 2 z
};
// "localPosition.x", "localEulerAngles.y", "localScale.z"; nothing for other names.
std::optional<PoseProperty> ParsePoseProperty(std::string_view property);

// One animated property.
struct ClipCurve {
    std::string path;  // child path from the animated object ("Arms/Gun"); "" = itself
    std::string type = "Transform";  // "Transform", or the registered name of a component type
    std::string property;            // a pose property (see above) or a registered float field
    AnimationCurve curve;

    // A local pose value of the object at `path` (degrees for Euler angles, units otherwise).
    static ClipCurve Pose(std::string path, std::string property, AnimationCurve curve);
    // A registered float field of the `type` component on the object at `path`.
    static ClipCurve Field(std::string path, std::string type, std::string field,
                           AnimationCurve curve);
    bool drivesTransform() const { return type.empty() || type == "Transform"; }
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds; usually the time of the last key
    WrapMode wrapMode = WrapMode::Default;
    std::vector<ClipCurve> curves;

    // Lines describing what is wrong (bad numbers, unknown pose properties, keys out of
    // order); empty when the clip can be played.
    std::vector<std::string> Validate() const;
    // The latest key time over all curves.
    float LastKeyTime() const;
};

}  // namespace strike
