#include "game/menus/MenuRay.h"

#include "engine/core/Ray.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace strike {

bool MenuRaycast(const Camera* camera, RaycastHit& hit) {
    if (!camera) return false;
    const Ray ray = camera->ScreenPointToRay(Input::mousePosition());
    return Physics::Raycast(ray.origin, ray.direction, hit, kMenuRayLength);
}

}  // namespace strike
