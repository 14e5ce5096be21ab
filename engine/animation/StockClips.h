#pragma once
// Ready-made clips every level uses: camera kicks (float fields of a kick component on the
// camera) and weapon poses (the local pose of a child of the weapon). Each builder takes
// what it drives as parameters, so nothing here knows the game's classes.
//
//   StockClips::RegisterCameraClips(library, {"CameraKick", "CameraPitchAmt", "CameraYawAmt",
//                                             "CameraRollAmt"});
//   StockClips::RegisterWeaponClips(library, {"Mesh", meshRestPosition, {}});
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Vector3.h"

namespace strike {

class AnimationLibrary;

// The float fields of a kick component; an empty field name leaves that axis alone. The
// values are kick amounts the component turns into view rotation (roughly degrees per
// second / 75: a landing dip peaks at 0.25).
struct KickFields {
    std::string type;  // registered component type on the animated object
    std::string pitch;
    std::string yaw;
    std::string roll;
};

// The animated child of a weapon and its rest pose; clip poses are offsets from it.
struct WeaponRig {
    std::string path;      // from the weapon object; "" = the weapon object itself
    Vector3 restPosition;  // local, units
    Vector3 restEuler;     // local, degrees
};

namespace StockClips {

// Once-clips of kick amounts that start and end at 0.
AnimationClip CameraJump(const KickFields& kick, std::string name = "CameraJump");      // 0.5 s
AnimationClip CameraLand(const KickFields& kick, std::string name = "CameraLand");      // 0.4 s
AnimationClip CameraSwitch(const KickFields& kick, std::string name = "CameraSwitch");  // 0.5 s
AnimationClip CameraReload(const KickFields& kick, std::string name = "CameraReload");  // 1.2 s

// Once-clips that start and end at the rest pose, except Ready (rises into it) and Sprint
// (a ClampForever move from the rest pose to the carry pose; play it backwards to return).
AnimationClip WeaponFire(const WeaponRig& rig, std::string name = "WeaponFire");      // 0.2 s
AnimationClip WeaponReload(const WeaponRig& rig, std::string name = "WeaponReload");  // 1.5 s
AnimationClip WeaponReady(const WeaponRig& rig, std::string name = "WeaponReady");    // 0.5 s
AnimationClip WeaponSprint(const WeaponRig& rig, std::string name = "WeaponSprint");  // 1 s

// Adds the four camera clips, or the four weapon clips, under their default names.
void RegisterCameraClips(AnimationLibrary& library, const KickFields& kick);
void RegisterWeaponClips(AnimationLibrary& library, const WeaponRig& rig);

}  // namespace StockClips
}  // namespace strike
