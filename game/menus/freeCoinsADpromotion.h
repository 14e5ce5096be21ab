#pragma once
// The shop's not-enough-coins panel, world-space sprite buttons picked by a ray from
// uiCamera. On a release over a button it clicks, logs the panel's and the button's names
// four spaces apart, and acts: "NO" opens the free-coin panel (hiding the coin counter and
// clearing the hero's "SelectionBool"), "YES" goes back to the shop; either closes this panel.
#include "engine/core/Behaviour.h"

namespace strike {

class Animator;
class Camera;

class freeCoinsADpromotion : public Behaviour {
    STRIKE_TYPE(freeCoinsADpromotion, Behaviour)
    static void Reflect(TypeBuilder<freeCoinsADpromotion>& b);

    Ref<Camera> uiCamera;
    Ref<GameObject> MoneyUI;           // the free-coin panel
    Ref<GameObject> carSelectionMenu;  // the shop
    Ref<GameObject> TotalCoinObj;      // the coin counter; may be missing
    Ref<Animator> HeroAnimator;

    void Update() override;
};

}  // namespace strike
