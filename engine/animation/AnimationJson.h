#pragma once
// The JSON form of clips and controllers.
//
// Clip:
//   {"name": "WeaponFire", "length": 0.2, "wrap": "Once",
//    "curves": [{"path": "Mesh", "property": "localPosition.z", "interpolation": "smooth",
//                "keys": [[0, 0], [0.05, -0.04], [0.2, 0]]},
//               {"type": "CameraKick", "property": "CameraPitchAmt", "keys": [[0, 0, 0, 1]]}]}
//   "path" defaults to "" (the animated object), "type" to "Transform", "interpolation" to
//   "linear", "wrap" to "Default", "length" to the last key time. A key is [time, value] or
//   [time, value, inTangent, outTangent]; smooth curves compute missing tangents.
//
// Controller:
//   {"name": "Soldier", "defaultState": "Move",
//    "parameters": [{"name": "Speed", "type": "float", "default": 0}, {"name": "Aim", "type":
//    "bool"}], "states": [{"name": "Move", "blend": {"parameter": "Speed",
//                "motions": [{"clip": "idle", "threshold": 0}, {"clip": "run", "threshold": 3}]}},
//               {"name": "Aim", "clip": "aim", "speed": 1}],
//    "transitions": [{"from": "Move", "to": "Aim", "duration": 0.2, "hasExitTime": false,
//                     "exitTime": 1, "conditions": [{"parameter": "Aim", "mode": "true"}]}]}
//   Parameter types: "float", "int", "bool", "trigger". Condition modes: "true", "false",
//   "greater", "less", "equals", "notEqual" (the last four with "value"). "from" may be
//   "Any State".
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"

namespace strike {

// The clip described by `j`, or nothing with `error` naming the offending entry. Only the
// shape is checked here; AnimationClip::Validate checks the numbers.
std::optional<AnimationClip> ClipFromJson(const nlohmann::json& j, std::string& error);
std::optional<AnimatorController> ControllerFromJson(const nlohmann::json& j, std::string& error);

}  // namespace strike
