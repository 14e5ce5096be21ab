/*
 * Checks that a menu camera takes its position, its light's position and its background from
 * whichever page object is active, while its rotation follows separate focus calls. One camera
 * lives through the whole test, so the steps depend on their order.
 */
#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "game/player/MouseOrbit.h"
#include "tests/game/player/PlayerTestKit.h"

namespace strike {
namespace {

TEST(MouseOrbitTest, TheOpenPageChoosesTheFramingBackgroundAndLight) {
    EngineContext engine;
    RegisterGameTypes();
    MouseOrbit* orbit = GameObject::Create("Menu Camera")->AddComponent<MouseOrbit>();
    orbit->mainMenuObj = GameObject::Create("MainMenu");
    orbit->GunMenuObj = GameObject::Create("GunMenu");
    orbit->MainBGObj = GameObject::Create("MainBG");
    orbit->GunBGObj = GameObject::Create("GunBG");
    orbit->MainLight = GameObject::Create("Light")->AddComponent<Light>();
    struct Case {
        bool mainOpen, gunOpen;
        Vector3 position, lightPosition;
        bool mainBackground;
    };
    // Two pages give two framings. The last row goes back to the main page after the gun page,
    // which tests the return switch and leaves the main framing in place for the final check.
    const Case cases[] = {
        {true, true, {-3, -201, 185}, {-31.6f, -214.8f, 349}, true},  // the main page wins
        {false, true, {72.19f, -191.12f, 215.21f}, {-31.6f, -214.8f, 298.3f}, false},
        {true, false, {-3, -201, 185}, {-31.6f, -214.8f, 349}, true},
    };
    for (const Case& c : cases) {
        orbit->mainMenuObj->SetActive(c.mainOpen);
        orbit->GunMenuObj->SetActive(c.gunOpen);
        engine.StepFrames(1);
        EXPECT_EQ(orbit->transform()->position(), c.position);
        EXPECT_EQ(orbit->MainLight->transform()->position(), c.lightPosition);
        EXPECT_EQ(orbit->MainBGObj->activeSelf(), c.mainBackground);
        EXPECT_EQ(orbit->GunBGObj->activeSelf(), !c.mainBackground);
    }
    // Switching pages moved the camera but left its rotation alone; only gunFocus tilts it.
    EXPECT_EQ(orbit->transform()->rotation(), Quaternion::identity());
    orbit->gunFocus();
    EXPECT_EQ(orbit->transform()->rotation(), Quaternion::Euler(6.647169f, 313.2028f, 330.8347f));

    // With neither page open the framing stays as it was.
    orbit->mainMenuObj->SetActive(false);
    // The third case left the camera at (-3, -201, 185), so that is the position expected to
    // survive.
    orbit->GunMenuObj->SetActive(false);
    orbit->gunNoFocus();
    engine.StepFrames(1);
    EXPECT_EQ(orbit->transform()->position(), Vector3(-3, -201, 185));
}

}  // namespace
}  // namespace strike
