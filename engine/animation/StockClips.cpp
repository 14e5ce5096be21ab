/*
 * Builds keyframed clips in code. Each builder makes an empty clip, appends one curve per driven
 * channel through Kick or Pose, and returns it by value. Kick keys are written as they stand,
 * while Pose keys are shifted onto the rig's rest values, so one set of shapes serves weapons with
 * different rest poses. The two Register functions run the builders with their default names and
 * hand the results to the library.
 */
#include "engine/animation/StockClips.h"

#include "engine/animation/AnimationLibrary.h"

namespace strike::StockClips {
namespace {

AnimationClip MakeClip(std::string name, float length, WrapMode wrap) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.wrapMode = wrap;
    return clip;
}

// An axis with no field name adds no curve, so a clip can hold fewer curves than its builder
// lists, or none, and still keep its full length.
void Kick(AnimationClip& clip, const KickFields& kick, const std::string& field,
          std::vector<Keyframe> keys) {
    if (field.empty()) return;
    clip.curves.push_back(
        ClipCurve::Field("", kick.type, field, AnimationCurve::Smooth(std::move(keys))));
}

// Keys are offsets from the rig's rest value on that axis.
void Pose(AnimationClip& clip, const WeaponRig& rig, const char* vector, int axis,
          std::vector<Keyframe> keys) {
    // Only the exact text "localPosition" selects the rest position; every other string takes the
    // Euler angles.
    const Vector3& rest =
        std::string_view(vector) == "localPosition" ? rig.restPosition : rig.restEuler;
    // The keys are this call's own copy, so they can be shifted in place. With a rest y of 1.2,
    // offsets 0, -0.08, 0 become 1.2, 1.12, 1.2.
    for (Keyframe& k : keys) k.value += rest[axis];
    // The axis picks both the rest component and the letter, so it must be 0 to 2:
    // "localEulerAngles" with 2 gives "localEulerAngles.z".
    const std::string property = std::string(vector) + "." + "xyz"[axis];
    clip.curves.push_back(
        ClipCurve::Pose(rig.path, property, AnimationCurve::Smooth(std::move(keys))));
}

}  // namespace

AnimationClip CameraJump(const KickFields& kick, std::string name) {
    // The length matches the time of the last keys, which bring the kick back to 0; change them
    // together.
    AnimationClip clip = MakeClip(std::move(name), 0.5f, WrapMode::Once);
    Kick(clip, kick, kick.pitch, {{0, 0}, {0.12f, -0.12f}, {0.5f, 0}});
    Kick(clip, kick, kick.roll, {{0, 0}, {0.15f, 0.04f}, {0.5f, 0}});
    return clip;
}

AnimationClip CameraLand(const KickFields& kick, std::string name) {
    AnimationClip clip = MakeClip(std::move(name), 0.4f, WrapMode::Once);
    Kick(clip, kick, kick.pitch, {{0, 0}, {0.08f, 0.25f}, {0.4f, 0}});
    Kick(clip, kick, kick.roll, {{0, 0}, {0.1f, -0.05f}, {0.4f, 0}});
    return clip;
}

AnimationClip CameraSwitch(const KickFields& kick, std::string name) {
    AnimationClip clip = MakeClip(std::move(name), 0.5f, WrapMode::Once);
    // Yaw swings past centre before settling: 0.08 at 0.1 s, -0.04 at 0.3 s, 0 at 0.5 s.
    Kick(clip, kick, kick.yaw, {{0, 0}, {0.1f, 0.08f}, {0.3f, -0.04f}, {0.5f, 0}});
    Kick(clip, kick, kick.pitch, {{0, 0}, {0.12f, 0.06f}, {0.5f, 0}});
    return clip;
}

AnimationClip CameraReload(const KickFields& kick, std::string name) {
    AnimationClip clip = MakeClip(std::move(name), 1.2f, WrapMode::Once);
    Kick(clip, kick, kick.roll, {{0, 0}, {0.3f, 0.1f}, {0.8f, -0.06f}, {1.2f, 0}});
    Kick(clip, kick, kick.pitch, {{0, 0}, {0.25f, 0.05f}, {0.7f, -0.05f}, {1.2f, 0}});
    Kick(clip, kick, kick.yaw, {{0, 0}, {0.5f, 0.04f}, {1.2f, 0}});
    return clip;
}

AnimationClip WeaponFire(const WeaponRig& rig, std::string name) {
    AnimationClip clip = MakeClip(std::move(name), 0.2f, WrapMode::Once);
    Pose(clip, rig, "localPosition", 2, {{0, 0}, {0.03f, -0.04f}, {0.2f, 0}});
    Pose(clip, rig, "localEulerAngles", 0, {{0, 0}, {0.03f, -4}, {0.2f, 0}});
    return clip;
}

AnimationClip WeaponReload(const WeaponRig& rig, std::string name) {
    AnimationClip clip = MakeClip(std::move(name), 1.5f, WrapMode::Once);
    // Equal neighbouring keys hold the weapon lowered from 0.3 s to 1.1 s; the z rotation below
    // holds for a shorter time, 0.35 s to 1.0 s.
    Pose(clip, rig, "localPosition", 1, {{0, 0}, {0.3f, -0.08f}, {1.1f, -0.08f}, {1.5f, 0}});
    Pose(clip, rig, "localEulerAngles", 0, {{0, 0}, {0.3f, 20}, {1.1f, 20}, {1.5f, 0}});
    Pose(clip, rig, "localEulerAngles", 2, {{0, 0}, {0.35f, -30}, {1.0f, -30}, {1.5f, 0}});
    return clip;
}

AnimationClip WeaponReady(const WeaponRig& rig, std::string name) {
    AnimationClip clip = MakeClip(std::move(name), 0.5f, WrapMode::Once);
    // The first key is off the rest pose, so the weapon starts 0.3 units low as soon as the clip
    // is applied.
    Pose(clip, rig, "localPosition", 1, {{0, -0.3f}, {0.5f, 0}});
    Pose(clip, rig, "localEulerAngles", 0, {{0, 40}, {0.5f, 0}});
    return clip;
}

AnimationClip WeaponSprint(const WeaponRig& rig, std::string name) {
    // The last keys are not 0, so the clip relies on ClampForever to hold the carry pose after 1
    // s.
    AnimationClip clip = MakeClip(std::move(name), 1.0f, WrapMode::ClampForever);
    Pose(clip, rig, "localPosition", 0, {{0, 0}, {1, 0.05f}});
    Pose(clip, rig, "localPosition", 1, {{0, 0}, {1, -0.04f}});
    Pose(clip, rig, "localEulerAngles", 0, {{0, 0}, {1, 10}});
    Pose(clip, rig, "localEulerAngles", 1, {{0, 0}, {1, -35}});
    Pose(clip, rig, "localEulerAngles", 2, {{0, 0}, {1, 15}});
    return clip;
}

void RegisterCameraClips(AnimationLibrary& library, const KickFields& kick) {
    library.AddClip(CameraJump(kick));
    library.AddClip(CameraLand(kick));
    library.AddClip(CameraSwitch(kick));
    library.AddClip(CameraReload(kick));
}

// The clip names don't depend on the rig; for a second rig, call the builders directly with other
// names.
void RegisterWeaponClips(AnimationLibrary& library, const WeaponRig& rig) {
    library.AddClip(WeaponFire(rig));
    library.AddClip(WeaponReload(rig));
    library.AddClip(WeaponReady(rig));
    library.AddClip(WeaponSprint(rig));
}

}  // namespace strike::StockClips
