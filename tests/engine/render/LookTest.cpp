// What the renderer's look promises, checked on real frames: sun shadows that the low quality
// drops along with most of its pixels, bright light that never clips, fog that meets the sky
// without a seam, and orthographic views.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/data/Primitives.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/WindowTestKit.h"

namespace strike {
namespace {

using testkit::Screenshot;

int Brightness(const unsigned char* p) {
    return p[0] + p[1] + p[2];
}

class LookTest : public testkit::WindowTest {
  protected:
    LookTest() : WindowTest("render_look") {}

    MeshRenderer* Box(const char* name, Vector3 at, Vector3 size, Color color = Color::white()) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale(size);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = Asset<Mesh>(cube, "Cube");
        r->material.color = color;
        return r;
    }
    Camera* Eye(Vector3 at, Vector3 euler) {
        GameObject* go = GameObject::Create("Eye");
        go->tag = "MainCamera";
        go->transform()->SetPosition(at);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
    Light* Sun(Vector3 euler, float intensity = 1) {
        GameObject* go = GameObject::Create("Sun");
        go->transform()->SetEulerAngles(euler);
        Light* light = go->AddComponent<Light>();
        light->intensity = intensity;
        return light;
    }
    const unsigned char* PixelOf(const Screenshot& shot, const Camera& cam, Vector3 world) {
        const Vector3 p = cam.WorldToScreenPoint(world);
        return shot.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    std::shared_ptr<Mesh> cube = MakeCube();
};

TEST_F(LookTest, TheSunCastsShadowsThatLowQualityLeavesOutWithMostPixels) {
    RenderSettings::SetAmbientLight(Color(0.3f, 0.3f, 0.3f));
    Box("Ground", {0, -0.05f, 10}, {60, 0.1f, 60}, Color(0.6f, 0.6f, 0.6f))->castShadows = false;
    Box("Pillar", {0, 2, 10}, {1.5f, 4, 1.5f}, Color(0.8f, 0.3f, 0.2f));
    Sun({45, 90, 0});  // from the left, down at 45 degrees
    const Camera* eye = Eye({0, 6, -4}, {30, 0, 0});
    // The pillar's shadow lies on the ground to its right, as long as it is tall.
    const Vector3 shaded{2.5f, 0, 10}, lit{-3, 0, 10};

    const Screenshot high = Capture("shadow-high.png");
    EXPECT_EQ(renderer->imageWidth(), 1280);
    EXPECT_LT(Brightness(PixelOf(high, *eye, shaded)), 0.75 * Brightness(PixelOf(high, *eye, lit)));

    RenderQuality::SetLevel(QualityLevel::Low);
    const Screenshot low = Capture("shadow-low.png");
    EXPECT_EQ(low.width, 1280);  // the window keeps its size; the 3D image is smaller
    EXPECT_EQ(renderer->imageWidth(), 768);
    EXPECT_EQ(renderer->imageHeight(), 432);
    EXPECT_EQ(renderer->antiAliasSamples(), 0);
    EXPECT_NEAR(Brightness(PixelOf(low, *eye, shaded)), Brightness(PixelOf(low, *eye, lit)), 12);

    RenderQuality::SetLevel(QualityLevel::High);
    const Screenshot again = Capture("shadow-again.png");
    EXPECT_LT(Brightness(PixelOf(again, *eye, shaded)),
              0.75 * Brightness(PixelOf(again, *eye, lit)));
}

TEST_F(LookTest, BrightLightRollsOffBeforeWhiteSoSnowKeepsItsDetail) {
    RenderSettings::SetAmbientLight(Color(0.5f, 0.5f, 0.5f));
    Sun({60, 0, 0}, 1.2f);
    const Camera* eye = Eye({0, 3, -6}, {20, 0, 0});
    Box("Snow", {-1.2f, 1, 4}, {2, 2, 2}, Color(0.95f, 0.95f, 0.95f));
    Box("Greyer snow", {1.2f, 1, 4}, {2, 2, 2}, Color(0.8f, 0.8f, 0.8f));
    const Screenshot shot = Capture("bright.png");
    const unsigned char* white = PixelOf(shot, *eye, {-1.2f, 2, 3.4f});
    const unsigned char* grey = PixelOf(shot, *eye, {1.2f, 2, 3.4f});
    // Both tops are lit far past 1.0, yet neither is clipped and they stay apart.
    EXPECT_LT(white[0], 250);
    EXPECT_GT(grey[0], 215);
    EXPECT_GE(white[0], grey[0] + 3);
}

TEST_F(LookTest, FoggedGroundMeetsTheSkyWithoutASeam) {
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::ExponentialSquared);
    RenderSettings::SetFogDensity(0.02f);
    RenderSettings::SetFogColor(Color(0.75f, 0.8f, 0.86f));
    Sun({40, 30, 0});
    Box("Ground", {0, -0.5f, 0}, {1200, 1, 1200}, Color(0.3f, 0.5f, 0.2f))->castShadows = false;
    const Camera* eye = Eye({0, 1.7f, 0}, {0, 0, 0});
    const Screenshot shot = Capture("horizon.png");
    // Rows just under and just over the horizon, in the middle of the view.
    const int horizon = 360;
    const unsigned char* ground = shot.At(640, horizon - 6);
    const unsigned char* sky = shot.At(640, horizon + 6);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(int(ground[c]), int(sky[c]), 8) << c;
    // Nearer ground still shows its own colour.
    const unsigned char* near = PixelOf(shot, *eye, {0, 0, 4});
    EXPECT_GT(near[1], near[2] + 30);
}

TEST_F(LookTest, AnOrthographicCameraDrawsSizesThatDoNotShrinkWithDistance) {
    Sun({50, 0, 0});
    Camera* map = Eye({0, 50, 0}, {90, 0, 0});
    map->orthographic = true;
    map->orthographicSize = 10;
    map->clearFlags = CameraClearFlags::SolidColor;
    map->backgroundColor = Color(0, 0, 0, 1);
    Box("Low", {-5, 0, 0}, {2, 2, 2}, Color(1, 0.2f, 0.2f))->material.lit = false;
    Box("High", {5, 30, 0}, {2, 2, 2}, Color(1, 0.2f, 0.2f))->material.lit = false;
    const Screenshot shot = Capture("ortho.png");
    const auto redWidth = [&](int cx) {
        int n = 0;
        for (int x = cx - 100; x < cx + 100; ++x) n += shot.At(x, 360)[0] > 200;
        return n;
    };
    const int low = redWidth(640 - 5 * 36), high = redWidth(640 + 5 * 36);
    EXPECT_NEAR(low, 72, 3);  // 2 of 20 units over 720 pixels
    EXPECT_NEAR(high, low, 2);
}

}  // namespace
}  // namespace strike
