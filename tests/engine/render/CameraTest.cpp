#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"

namespace strike {
namespace {

const float kTan30 = std::tan(30.0f * Mathf::Deg2Rad);

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                float tolerance = 1e-4f) {
    if ((actual - expected).magnitude() <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " is not within " << tolerance << " of " << expected;
}

// A 1280 x 720 headless screen with one camera at the origin looking along +Z.
class CameraTest : public ::testing::Test {
  protected:
    Camera* AddCamera(const char* name) { return GameObject::Create(name)->AddComponent<Camera>(); }

    EngineContext engine;
    Camera* camera = AddCamera("Eye");
};

TEST_F(CameraTest, ScreenPointRaysLeaveFromTheNearPlaneThroughCentreAndCorners) {
    const float aspect = 1280.0f / 720.0f;
    struct Case {
        Vector3 screen;
        Vector3 direction;  // before normalising
    };
    const Case cases[] = {
        {{640, 360}, {0, 0, 1}},
        {{0, 0}, {-kTan30 * aspect, -kTan30, 1}},
        {{1280, 0}, {kTan30 * aspect, -kTan30, 1}},
        {{0, 720}, {-kTan30 * aspect, kTan30, 1}},
        {{1280, 720}, {kTan30 * aspect, kTan30, 1}},
    };
    ASSERT_FLOAT_EQ(camera->aspect(), aspect);
    for (const Case& c : cases) {
        const Ray ray = camera->ScreenPointToRay(c.screen);
        const Vector3 dir = c.direction.normalized();
        EXPECT_TRUE(Near(ray.direction, dir)) << "screen " << c.screen;
        // The origin sits on the near plane (z = 0.3), on the same line from the eye.
        EXPECT_TRUE(Near(ray.origin, dir * (0.3f / dir.z))) << "screen " << c.screen;
    }
}

TEST_F(CameraTest, RaysFollowTheCameraPoseAndFieldOfView) {
    camera->fieldOfView = 90;
    camera->transform()->SetPosition({1, 2, 3});
    camera->transform()->SetEulerAngles({0, 90, 0});  // facing +X, its right is -Z
    const Ray centre = camera->ScreenPointToRay({640, 360});
    EXPECT_TRUE(Near(centre.direction, {1, 0, 0}));
    EXPECT_TRUE(Near(centre.origin, {1.3f, 2, 3}));
    // At 90 degrees the top edge is 45 degrees up.
    const Ray top = camera->ScreenPointToRay({640, 720});
    EXPECT_TRUE(Near(top.direction, Vector3(1, 1, 0).normalized()));
    const Ray right = camera->ScreenPointToRay({1280, 360});
    EXPECT_TRUE(Near(right.direction, Vector3(1, 0, -1280.0f / 720.0f).normalized()));
}

TEST_F(CameraTest, ViewportRectMapsOnlyItsPartOfTheScreen) {
    camera->rect = Rect(0.5f, 0, 0.5f, 1);  // the right half
    EXPECT_EQ(camera->pixelRect(), Rect(640, 0, 640, 720));
    EXPECT_FLOAT_EQ(camera->aspect(), 640.0f / 720.0f);

    // The middle of the right half looks straight ahead; its lower-left corner is the view's.
    EXPECT_TRUE(Near(camera->ScreenToViewportPoint({960, 360, 4}), {0.5f, 0.5f, 4}));
    EXPECT_TRUE(Near(camera->ScreenPointToRay({960, 360}).direction, {0, 0, 1}));
    const float aspect = 640.0f / 720.0f;
    EXPECT_TRUE(Near(camera->ScreenPointToRay({640, 0}).direction,
                     Vector3(-kTan30 * aspect, -kTan30, 1).normalized()));
    // The left half of the screen lies outside this camera's viewport.
    EXPECT_LT(camera->ScreenToViewportPoint({320, 360}).x, 0.0f);
    EXPECT_TRUE(Near(camera->ViewportToScreenPoint({1, 1, 2}), {1280, 720, 2}));

    // A rect reaching past the screen is clipped, and the pixels follow the screen size.
    camera->rect = Rect(0.75f, 0.5f, 0.5f, 1);
    Screen::SetSize(800, 600);
    EXPECT_EQ(camera->pixelRect(), Rect(600, 300, 200, 300));
}

TEST_F(CameraTest, WorldToScreenPointAndScreenPointToRayAreInverse) {
    camera->fieldOfView = 75;
    camera->transform()->SetPosition({-3, 1.5f, 8});
    camera->transform()->SetEulerAngles({10, 200, 5});
    const Transform* t = camera->transform();
    for (const Vector3& local :
         {Vector3(0, 0, 5), Vector3(2, -1, 12), Vector3(-4, 3, 20), Vector3(0.1f, 0.2f, 0.5f)}) {
        const Vector3 world = t->TransformPoint(local);
        const Vector3 screen = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(screen.z, local.z, 1e-3f) << "depth of " << local;
        const Ray ray = camera->ScreenPointToRay(screen);
        const Vector3 toPoint = world - ray.origin;
        // The point lies on the ray, in front of its origin.
        EXPECT_GT(Vector3::Dot(toPoint, ray.direction), 0.0f);
        EXPECT_TRUE(Near(ray.GetPoint(toPoint.magnitude()), world, 2e-3f)) << local;
        EXPECT_TRUE(Near(camera->ScreenToWorldPoint(screen), world, 2e-3f)) << local;
    }
}

TEST_F(CameraTest, KnownPointsLandOnKnownPixels) {
    struct Case {
        Vector3 world, screen;
    };
    const float edge = 10 * kTan30;
    for (const Case& c : {Case{{0, 0, 10}, {640, 360, 10}}, Case{{0, edge, 10}, {640, 720, 10}},
                          Case{{-edge * 16 / 9, -edge, 10}, {0, 0, 10}}}) {
        EXPECT_TRUE(Near(camera->WorldToScreenPoint(c.world), c.screen, 1e-2f)) << c.world;
        EXPECT_TRUE(Near(camera->WorldToViewportPoint(c.world),
                         camera->ScreenToViewportPoint(c.screen), 1e-5f));
    }
    // The projection matrix agrees with the point conversions.
    const Vector3 world{1, -2, 7};
    const Vector3 ndc = camera->projectionMatrix().MultiplyPoint(
        camera->worldToCameraMatrix().MultiplyPoint(world));
    const Vector3 viewport = camera->WorldToViewportPoint(world);
    EXPECT_NEAR(ndc.x, viewport.x * 2 - 1, 1e-5f);
    EXPECT_NEAR(ndc.y, viewport.y * 2 - 1, 1e-5f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);  // "Eye" is untagged
    Camera* disabled = AddCamera("Off");
    disabled->gameObject()->tag = "MainCamera";
    disabled->SetEnabled(false);
    Camera* first = AddCamera("First");
    first->gameObject()->tag = "MainCamera";
    Camera* second = AddCamera("Second");
    second->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), first);

    disabled->SetEnabled(true);  // enabled later than "First", so it does not take over
    EXPECT_EQ(Camera::main(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    Object::Destroy(second->gameObject());
    engine.StepFrames(1);
    EXPECT_EQ(Camera::main(), disabled);
    disabled->gameObject()->tag = "Untagged";
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, AllCamerasComeInDepthOrderThenEnableOrder) {
    Camera* weapon = AddCamera("Weapon");
    weapon->depth = 1;
    Camera* radar = AddCamera("Radar");
    radar->depth = 2;
    Camera* sky = AddCamera("Sky");
    sky->depth = -1;
    Camera* sameAsEye = AddCamera("AlsoZero");
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{sky, camera, sameAsEye, weapon, radar}));
    radar->SetEnabled(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{sky, camera, sameAsEye, weapon}));
}

TEST_F(CameraTest, BadSceneValuesAreRepairedOnAwakeWithAWarning) {
    LogCapture log;
    engine.HoldActivation();  // scene data is written before Awake, as the loader does
    Camera* c = AddCamera("FromData");
    c->fieldOfView = std::nanf("");
    c->nearClipPlane = -1;
    c->farClipPlane = 0.1f;
    c->rect.width = INFINITY;
    engine.ReleaseActivation();
    EXPECT_EQ(c->fieldOfView, 60.0f);
    EXPECT_EQ(c->nearClipPlane, 0.3f);
    EXPECT_GT(c->farClipPlane, c->nearClipPlane);
    EXPECT_EQ(c->rect, Rect(0, 0, 1, 1));
    EXPECT_EQ(log.Count(LogLevel::Warning, "FromData"), 4);

    // Game code may write nonsense mid-game: the maths stays finite.
    c->fieldOfView = 0;
    const Ray ray = c->ScreenPointToRay({10, 10});
    EXPECT_TRUE(std::isfinite(ray.direction.x) && std::isfinite(ray.origin.y));
}

TEST_F(CameraTest, AnOrthographicCameraKeepsSizesWithDistanceAndCastsParallelRays) {
    camera->orthographic = true;
    camera->orthographicSize = 10;  // 20 units top to bottom
    camera->transform()->SetPosition({5, 40, 0});
    camera->transform()->SetEulerAngles({90, 0, 0});  // looking straight down, +Z up the screen
    const float halfWidth = 10 * 1280.0f / 720.0f;
    for (const float depth : {1.0f, 35.0f, 300.0f}) {
        SCOPED_TRACE(depth);
        // The corners of the screen cover the same patch of ground at any depth.
        EXPECT_TRUE(Near(camera->ViewportToWorldPoint({0, 0, depth}),
                         {5 - halfWidth, 40 - depth, -10}, 1e-3f));
        EXPECT_TRUE(Near(camera->ViewportToWorldPoint({1, 1, depth}),
                         {5 + halfWidth, 40 - depth, 10}, 1e-3f));
    }
    // A point on the ground maps to the same pixel whatever its height.
    const Vector3 low = camera->WorldToScreenPoint({9, 0, 3});
    const Vector3 high = camera->WorldToScreenPoint({9, 30, 3});
    EXPECT_NEAR(low.x, high.x, 1e-3f);
    EXPECT_NEAR(low.y, high.y, 1e-3f);
    EXPECT_NEAR(low.x, 640 + 4 / (2 * halfWidth) * 1280, 1e-2f);
    EXPECT_NEAR(low.y, 360 + 3 / 20.0f * 720, 1e-2f);
    // Every ray leaves along the view, from the near plane under its pixel.
    const Ray ray = camera->ScreenPointToRay({1280, 0});
    EXPECT_TRUE(Near(ray.direction, {0, -1, 0}));
    EXPECT_TRUE(Near(ray.origin, {5 + halfWidth, 40 - 0.3f, -10}, 1e-3f));
    // The projection puts the view box into GL's clip cube.
    const Matrix4x4 clip = camera->projectionMatrix() * camera->worldToCameraMatrix();
    EXPECT_TRUE(
        Near(clip.MultiplyPoint({5 + halfWidth, 40 - camera->farClipPlane, 10}), {1, 1, 1}, 1e-3f));
    EXPECT_TRUE(Near(clip.MultiplyPoint({5 - halfWidth, 40 - 0.3f, -10}), {-1, -1, -1}, 1e-3f));
}

TEST_F(CameraTest, ABadOrthographicSizeIsRepairedOnAwake) {
    LogCapture log;
    engine.HoldActivation();
    Camera* c = AddCamera("Map");
    c->orthographic = true;
    c->orthographicSize = -3;
    engine.ReleaseActivation();
    EXPECT_EQ(c->orthographicSize, 5.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "orthographicSize"), 1);
}

}  // namespace
}  // namespace strike
