#pragma once
// When it first runs it destroys the scene object tagged "fadein", if there is one, so a fade
// left over from the way in never covers the menu.
#include "engine/core/Behaviour.h"

namespace strike {

class MenuController : public Behaviour {
    STRIKE_TYPE(MenuController, Behaviour)
    static void Reflect(TypeBuilder<MenuController>& b);

    Ref<GameObject> fadein;

    void Start() override;
};

}  // namespace strike
