// The view volumes the renderer culls with and fits the sun's shadows into.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/ViewFrustum.h"

namespace strike {
namespace {

class ViewVolumeTest : public ::testing::Test {
  protected:
    ViewFrustum Frustum() const {
        return ViewFrustum::FromMatrix(camera->projectionMatrix() * camera->worldToCameraMatrix());
    }
    EngineContext engine;
    Camera* camera = GameObject::Create("Eye")->AddComponent<Camera>();
};

TEST_F(ViewVolumeTest, SpheresAreKeptWhenAnyPartReachesIntoTheView) {
    camera->farClipPlane = 100;
    struct Case {
        Vector3 centre;
        float radius;
        bool seen;
    };
    const float edge = std::tan(30 * 3.14159265f / 180) * 20;  // half height at 20 m
    const Case cases[] = {
        {{0, 0, 20}, 0.5f, true},          // straight ahead
        {{0, 0, -5}, 1, false},            // behind the eye
        {{0, 0, -5}, 6, true},             // behind, but big enough to wrap round it
        {{0, edge + 0.9f, 20}, 1, true},   // just over the top edge, reaching back in
        {{0, edge + 2.0f, 20}, 1, false},  // clear above it
        {{0, 0, 99.5f}, 1, true},          // poking through the far plane
        {{0, 0, 105}, 1, false},           // past it
        {{60, 0, 20}, 2, false},           // far to the right
    };
    const ViewFrustum view = Frustum();
    for (const Case& c : cases) EXPECT_EQ(view.Intersects(c.centre, c.radius), c.seen) << c.centre;

    camera->orthographic = true;
    camera->orthographicSize = 3;
    const ViewFrustum box = Frustum();
    EXPECT_TRUE(box.Intersects({0, 2.5f, 80}, 0.1f));
    EXPECT_FALSE(box.Intersects({0, 3.5f, 80}, 0.1f));  // a perspective view would see it
}

// Where a world point lands in the shadow map, in texels.
Vector3 Texel(const ShadowFit& fit, const Vector3& world, int size) {
    const Vector3 clip = fit.viewProjection.MultiplyPoint(world);
    return {(clip.x * 0.5f + 0.5f) * float(size), (clip.y * 0.5f + 0.5f) * float(size), clip.z};
}

TEST_F(ViewVolumeTest, TheShadowBoxHoldsTheNearViewAndKeepsStillAsTheCameraTurns) {
    camera->transform()->SetPosition({10, 1.7f, -30});
    const Vector3 sun = Quaternion::Euler(50, -35, 0) * Vector3::forward();
    constexpr int kSize = 1024;
    const ShadowFit first = ShadowFit::Fit(*camera, sun, 60, kSize, 40);
    EXPECT_EQ(first.distance, 60.0f);
    EXPECT_NEAR(first.texelSize, 2 * first.radius / kSize, 1e-6f);
    for (const float yaw : {0.0f, 37.0f, 145.0f, 260.0f}) {
        camera->transform()->SetEulerAngles({10, yaw, 0});
        const ShadowFit fit = ShadowFit::Fit(*camera, sun, 60, kSize, 40);
        SCOPED_TRACE(yaw);
        EXPECT_EQ(fit.radius, first.radius);  // one texel size whichever way the player looks
        // Every corner of the view out to 60 m lies inside the box.
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner = camera->ViewportToWorldPoint(
                {float(i & 1), float((i >> 1) & 1), i < 4 ? camera->nearClipPlane : 60.0f});
            const Vector3 clip = fit.viewProjection.MultiplyPoint(corner);
            EXPECT_LE(std::fabs(clip.x), 1.0f);
            EXPECT_LE(std::fabs(clip.y), 1.0f);
            EXPECT_LE(std::fabs(clip.z), 1.0f);
        }
        // A caster up to 40 m toward the sun from the view still falls in the box.
        const Vector3 roof = fit.center - sun * (fit.radius + 39);
        EXPECT_GE(fit.viewProjection.MultiplyPoint(roof).z, -1.0f);
    }
}

TEST_F(ViewVolumeTest, TheShadowBoxMovesInWholeTexels) {
    const Vector3 sun = Vector3(0.3f, -1, 0.5f).normalized();
    constexpr int kSize = 1024;
    const Vector3 post{3, 0, 12};
    camera->transform()->SetPosition({0, 1.7f, 0});
    const Vector3 before = Texel(ShadowFit::Fit(*camera, sun, 50, kSize, 30), post, kSize);
    for (const float step : {0.013f, 0.21f, 1.7f}) {
        camera->transform()->SetPosition({step, 1.7f, step * 0.5f});
        const Vector3 after = Texel(ShadowFit::Fit(*camera, sun, 50, kSize, 30), post, kSize);
        SCOPED_TRACE(step);
        // The post's texel moves by whole texels: its shadow edge does not crawl.
        EXPECT_NEAR(after.x - before.x, std::round(after.x - before.x), 2e-3f);
        EXPECT_NEAR(after.y - before.y, std::round(after.y - before.y), 2e-3f);
    }
}

}  // namespace
}  // namespace strike
