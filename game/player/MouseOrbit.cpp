/*
 * Frames the menu by snapping this object and the light to fixed positions for whichever page is
 * active, polled every frame. The main page wins when both are active; with neither active the
 * last framing stays. gunFocus and gunNoFocus can also be called by name, but while a page is
 * active the next Update applies that page's framing again.
 */
#include "game/player/MouseOrbit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"

namespace strike {

void MouseOrbit::Reflect(TypeBuilder<MouseOrbit>& b) {
    STRIKE_FIELDS(b, mainMenuObj, GunMenuObj, MainBGObj, GunBGObj, MainLight)
        .Method("gunFocus", &Self::gunFocus)
        .Method("gunNoFocus", &Self::gunNoFocus);
}

void MouseOrbit::Update() {
    if (mainMenuObj && mainMenuObj->activeSelf())
        gunNoFocus();
    else if (GunMenuObj && GunMenuObj->activeSelf())
        gunFocus();
}

void MouseOrbit::gunNoFocus() {
    if (MainLight) MainLight->transform()->SetPosition({-31.6f, -214.8f, 349});
    transform()->SetRotation(Quaternion::identity());
    transform()->SetPosition({-3, -201, 185});
    ShowBackgrounds(true);
}

void MouseOrbit::gunFocus() {
    if (MainLight) MainLight->transform()->SetPosition({-31.6f, -214.8f, 298.3f});
    transform()->SetRotation(Quaternion::Euler(6.647169f, 313.2028f, 330.8347f));
    transform()->SetPosition({72.19f, -191.12f, 215.21f});
    ShowBackgrounds(false);
}

// The two backgrounds swap together, so one is shown and the other hidden; an unassigned one is
// skipped.
void MouseOrbit::ShowBackgrounds(bool mainPage) {
    if (MainBGObj) MainBGObj->SetActive(mainPage);
    if (GunBGObj) GunBGObj->SetActive(!mainPage);
}

}  // namespace strike
