/*
 * Holds a camera's lens settings, builds its matrices and converts points between world, viewport
 * (0 to 1 across the camera's rectangle) and screen pixels. Awake repairs loaded values once, and
 * the Safe getters guard again on each use because the fields can change later. Screen conversions
 * go through the viewport and pixelRect, and rays are built from ViewportToWorldPoint. View space
 * has positive z in front of the camera. Enabled cameras sit in RenderWorld's list, which main and
 * allCameras read.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderWorld.h"

namespace strike {
namespace {

constexpr float kDefaultFov = 60;
constexpr float kDefaultNear = 0.3f;
constexpr float kDefaultFar = 1000;
constexpr float kDefaultOrthoSize = 5;

// The bounds scene data must keep; the repair below uses the same.
constexpr ValueRange kFieldOfView = ValueRange::Inside(0, 180);  // degrees, vertical
constexpr ValueRange kClipPlane = ValueRange::Positive();

bool ValidFov(float fov) {
    return kFieldOfView.Contains(fov);
}
bool ValidNear(float n) {
    return kClipPlane.Contains(n);
}
bool ValidOrthoSize(float size) {
    return std::isfinite(size) && size > 0;
}

// Keeps a division from producing infinities when a point sits on the camera plane.
float NonZero(float v) {
    constexpr float kTiny = 1e-6f;
    if (std::fabs(v) >= kTiny) return v;
    // The sign is kept so that a point just behind the camera stays behind it: -1e-9 becomes
    // -1e-6.
    return v < 0 ? -kTiny : kTiny;
}

}  // namespace

void Camera::Reflect(TypeBuilder<Camera>& b) {
    b.Field("fieldOfView", &Camera::fieldOfView).Range(kFieldOfView);
    b.Field("orthographic", &Camera::orthographic);
    b.Field("orthographicSize", &Camera::orthographicSize).Positive();
    b.Field("nearClipPlane", &Camera::nearClipPlane).Range(kClipPlane);
    // This range looks at the far plane alone; that it lies beyond the near plane is checked in
    // Awake.
    b.Field("farClipPlane", &Camera::farClipPlane).Range(kClipPlane);
    b.Field("rect.x", &Camera::rect, &Rect::x);
    b.Field("rect.y", &Camera::rect, &Rect::y);
    b.Field("rect.width", &Camera::rect, &Rect::width);
    b.Field("rect.height", &Camera::rect, &Rect::height);
    b.Field("depth", &Camera::depth);
    b.Field("cullingMask", &Camera::cullingMask);
    b.Field("clearFlags", &Camera::clearFlags);
    b.Field("backgroundColor", &Camera::backgroundColor);
}

void Camera::Awake() {
    // Scene data has been written by now: repair what would break the projection.
    const auto reject = [this](const char* field) {
        Log::Warning("Camera on " + name() + ": invalid " + field + ", using the default");
    };
    if (!ValidFov(fieldOfView)) {
        reject("fieldOfView");
        fieldOfView = kDefaultFov;
    }
    if (!ValidOrthoSize(orthographicSize)) {
        reject("orthographicSize");
        orthographicSize = kDefaultOrthoSize;
    }
    if (!ValidNear(nearClipPlane)) {
        reject("nearClipPlane");
        nearClipPlane = kDefaultNear;
    }
    // Runs after the near plane's repair, because both the test and the default build on it: near
    // 5 with far 2 gives far 1005.
    if (!std::isfinite(farClipPlane) || farClipPlane <= nearClipPlane) {
        reject("farClipPlane");
        farClipPlane = nearClipPlane + kDefaultFar;
    }
    // Finite values outside 0 to 1 are left alone here, since pixelRect clamps them.
    if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) ||
        !std::isfinite(rect.height)) {
        reject("rect");
        rect = Rect(0, 0, 1, 1);
    }
    // A NaN depth would break the ordering that the sort in allCameras relies on.
    if (!std::isfinite(depth)) {
        reject("depth");
        depth = 0;
    }
}

void Camera::OnEnable() {
    engine().GetSystem<RenderWorld>().cameras().Add(this);
}

void Camera::OnDisable() {
    // FindSystem can return null, and then there is no list left to leave.
    if (RenderWorld* world = engine().FindSystem<RenderWorld>()) world->cameras().Remove(this);
}

// Returns the first tagged camera in the list's order, or null when there is no current engine or
// render world.
Camera* Camera::main() {
    EngineContext* engine = EngineContext::CurrentOrNull();
    RenderWorld* world = engine ? engine->FindSystem<RenderWorld>() : nullptr;
    if (!world) return nullptr;
    for (Camera* c : world->cameras().items())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    EngineContext* engine = EngineContext::CurrentOrNull();
    RenderWorld* world = engine ? engine->FindSystem<RenderWorld>() : nullptr;
    if (!world) return {};
    // Sorting works on a copy, so the world's own list keeps its order. Cameras of equal depth
    // stay in that order.
    std::vector<Camera*> out = world->cameras().items();
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // The edges are clamped rather than the width, so a rectangle hanging off the screen is cut: x
    // -0.25 with width 0.5 runs from 0 to 0.25, or 200 pixels of 800.
    const float x0 = Mathf::Clamp01(rect.x), x1 = Mathf::Clamp01(rect.x + rect.width);
    const float y0 = Mathf::Clamp01(rect.y), y1 = Mathf::Clamp01(rect.y + rect.height);
    // A negative width or height puts the second edge before the first, and max turns that into an
    // empty rectangle.
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // An empty rectangle gives 1, so the projection never divides by zero here.
    return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
}

// Game code writes the lens every frame; these keep the maths finite whatever it holds.
float Camera::SafeFov() const {
    // The tangent of half the angle grows without limit as the angle nears 180 degrees, and
    // reaches zero at 0, so valid values are kept away from both ends.
    return ValidFov(fieldOfView) ? std::clamp(fieldOfView, 0.01f, 179.0f) : kDefaultFov;
}

float Camera::SafeNear() const {
    return ValidNear(nearClipPlane) ? nearClipPlane : kDefaultNear;
}

float Camera::SafeOrthoSize() const {
    return ValidOrthoSize(orthographicSize) ? orthographicSize : kDefaultOrthoSize;
}

float Camera::TanHalfFov() const {
    return std::tan(SafeFov() * Mathf::Deg2Rad * 0.5f);
}

// Half the visible height at view depth z. A 90 degree lens sees 10 up and 10 down at depth 10; an
// orthographic one ignores the depth. A negative z gives a negative height in perspective.
float Camera::HalfHeightAt(float z) const {
    return orthographic ? SafeOrthoSize() : TanHalfFov() * z;
}

Matrix4x4 Camera::projectionMatrix() const {
    const float zNear = SafeNear();
    // Uses the same fallback as Awake, but measured from the guarded near plane.
    const float zFar =
        std::isfinite(farClipPlane) && farClipPlane > zNear ? farClipPlane : zNear + kDefaultFar;
    if (orthographic) {
        const float h = SafeOrthoSize(), w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, zNear, zFar);
    }
    return Matrix4x4::Perspective(SafeFov(), aspect(), zNear, zFar);
}

// Undoes the translation first and the rotation second. The object's scale is left out, as in
// cameraToWorldMatrix, so the two stay inverses.
Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    return Matrix4x4::Rotate(Quaternion::Inverse(t->rotation())) *
           Matrix4x4::Translate(-t->position());
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
}

// The returned z is the view depth. In perspective, a point behind the camera comes out mirrored
// with a negative z, so callers have to check the sign before using x and y.
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(world);
    const float halfHeight = HalfHeightAt(NonZero(v.z));
    const float halfWidth = halfHeight * aspect();
    return {0.5f + 0.5f * v.x / halfWidth, 0.5f + 0.5f * v.y / halfHeight, v.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

// The z is the depth in front of the camera, not a 0 to 1 value. In perspective a depth of 0 gives
// the camera's own position for any x and y.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float halfHeight = HalfHeightAt(viewport.z);
    const float halfWidth = halfHeight * aspect();
    // Maps 0 to 1 onto -1 to 1, so a viewport x of 0.75 lies half of halfWidth to the right of
    // centre.
    const Vector3 view{(2 * viewport.x - 1) * halfWidth, (2 * viewport.y - 1) * halfHeight,
                       viewport.z};
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = pixelRect();
    // An empty rectangle has no usable position, so the coordinate becomes 0 instead of a division
    // by zero.
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0,
            r.height > 0 ? (screen.y - r.y) / r.height : 0, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

// Rays start on the near plane. Orthographic rays all run along forward; perspective rays run away
// from the camera's position, and the positive SafeNear keeps that difference from being zero.
Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, SafeNear()});
    if (orthographic) return Ray(origin, transform()->forward());
    return Ray(origin, origin - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace strike
