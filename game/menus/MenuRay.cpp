/*
 * Turns the pointer position into a hit object, follows dragging from GUI events and swaps button
 * pictures. Nothing is stored here: the caller owns the hit and the drag flag.
 */
#include "game/menus/MenuRay.h"

#include "engine/core/Ray.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Event.h"

namespace strike {

bool MenuRaycast(const Camera* camera, RaycastHit& hit) {
    if (!camera) return false;
    const Ray ray = camera->ScreenPointToRay(Input::mousePosition());
    return Physics::Raycast(ray.origin, ray.direction, hit, kMenuRayLength);
}

void RefreshDrag(bool& isDrag) {
    const Event* e = Event::current();
    if (e && e->isMouse()) isDrag = e->type == EventType::MouseDrag;
}

void ShowButtonSprites(const std::vector<Ref<SpriteRenderer>>& buttons,
                       const std::vector<Asset<Texture>>& looks, std::size_t pressed) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // kNoButtonPressed is larger than the index of any button, so passing it gives every
        // button look 0.
        const std::size_t look = i == pressed ? 1 : 0;
        if (buttons[i] && look < looks.size()) buttons[i]->sprite = looks[look];
    }
}

}  // namespace strike
