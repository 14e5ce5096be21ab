#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace strike {

ShadowFit ShadowFit::Fit(const Camera& camera, const Vector3& lightDirection, float distance,
                         int mapSize, float casterReach) {
    ShadowFit fit;
    const float zNear = camera.nearClipPlane;
    fit.distance =
        std::clamp(distance, zNear + 0.01f, std::max(camera.farClipPlane, zNear + 0.01f));
    // The slice's eight corners are rigid with the camera: their centre and spread do not
    // change as it turns, so neither does the box.
    Vector3 corners[8];
    Vector3 sum;
    for (int i = 0; i < 8; ++i) {
        const Vector3 viewport{float(i & 1), float((i >> 1) & 1), i < 4 ? zNear : fit.distance};
        corners[i] = camera.ViewportToWorldPoint(viewport);
        sum += corners[i];
    }
    fit.center = sum / 8.0f;
    for (const Vector3& c : corners)
        fit.radius = std::max(fit.radius, (c - fit.center).magnitude());
    // Whole decimetres: float noise in the corners must not change the texel size.
    fit.radius = std::ceil(fit.radius * 10.0f) / 10.0f;
    const int size = std::max(mapSize, 1);
    fit.texelSize = 2.0f * fit.radius / float(size);

    Vector3 forward = lightDirection.normalized();
    if (forward.sqrMagnitude() < 0.5f) forward = Vector3::down();
    const Vector3 up = std::fabs(forward.y) > 0.99f ? Vector3::forward() : Vector3::up();
    const Quaternion rotation = Quaternion::LookRotation(forward, up);
    const Matrix4x4 toLight = Matrix4x4::Rotate(Quaternion::Inverse(rotation));

    // Snap the centre, as seen along the light, to the texel grid.
    Vector3 c = toLight.MultiplyPoint3x4(fit.center);
    c.x = std::round(c.x / fit.texelSize) * fit.texelSize;
    c.y = std::round(c.y / fit.texelSize) * fit.texelSize;
    const float back = fit.radius + std::max(casterReach, 0.0f);
    const Matrix4x4 view = Matrix4x4::Translate(-c) * toLight;
    const Matrix4x4 projection =
        Matrix4x4::Ortho(-fit.radius, fit.radius, -fit.radius, fit.radius, -back, fit.radius);
    fit.viewProjection = projection * view;
    return fit;
}

}  // namespace strike
