#pragma once
// Menus use world-space sprite buttons: the object hit by a ray from the menu camera through
// the pointer, at most kMenuRayLength units, names the button.
#include "engine/physics/RaycastHit.h"

namespace strike {

class Camera;

inline constexpr float kMenuRayLength = 500;

// The ray through the pointer (Input::mousePosition); false without a camera or a hit.
bool MenuRaycast(const Camera* camera, RaycastHit& hit);

}  // namespace strike
