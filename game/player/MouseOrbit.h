#pragma once
// The main menu's camera framing: the main page seen from the front, the weapon page from the
// gun's side, each with its own background and light position.
#include "engine/core/Behaviour.h"

namespace strike {

class GameObject;
class Light;

class MouseOrbit : public Behaviour {
    STRIKE_TYPE(MouseOrbit, Behaviour)
    static void Reflect(TypeBuilder<MouseOrbit>& b);

    Ref<GameObject> mainMenuObj;
    Ref<GameObject> GunMenuObj;
    Ref<GameObject> MainBGObj;
    Ref<GameObject> GunBGObj;
    Ref<Light> MainLight;

    void gunFocus();
    void gunNoFocus();

    void Update() override;

  private:
    void ShowBackgrounds(bool mainPage);
};

}  // namespace strike
