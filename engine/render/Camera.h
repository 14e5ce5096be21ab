#pragma once
// A view into the world. Looks along its transform's +Z with +Y up (left-handed view space),
// in perspective or, for maps and the radar, orthographic. All conversions work headless
// from the Screen size, so shooting rays and UI maths behave the same with or without a
// window.
//
// Coordinate spaces: screen points are pixels with the origin at the bottom left of the
// screen (z = distance in world units in front of the camera); viewport points run 0..1
// over the camera's own rect (same z).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Ray.h"
#include "engine/core/Rect.h"

namespace strike {

// What a camera does to its viewport before drawing: Skybox paints a sky gradient, SolidColor
// fills with backgroundColor, Depth only clears depth (so a weapon or radar camera draws over
// the main one), Nothing keeps colour and depth.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

template <>
struct EnumNames<CameraClearFlags> {
    static EnumTable Get() {
        return {{"Skybox", 0}, {"SolidColor", 1}, {"Depth", 2}, {"Nothing", 3}};
    }
};

class Camera : public Behaviour {
    STRIKE_TYPE(Camera, Behaviour)
    static void Reflect(TypeBuilder<Camera>& b);

    float fieldOfView = 60;      // vertical, degrees (0..180 exclusive); 55..85 in play
    bool orthographic = false;   // parallel rays: no perspective, sizes keep with distance
    float orthographicSize = 5;  // half the viewport's height in world units, > 0
    float nearClipPlane = 0.3f;  // world units, > 0
    float farClipPlane = 1000;   // world units, > nearClipPlane
    Rect rect{0, 0, 1, 1};       // normalized viewport on the screen, origin bottom left
    float depth = 0;             // draw order: lower depth draws first
    LayerMask cullingMask = LayerMask::Everything();  // layers this camera draws
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    // The first enabled camera (in enable order) whose object is tagged "MainCamera"; null
    // when there is none or no engine.
    static Camera* main();
    // Every enabled camera, in draw order (depth, then enable order).
    static std::vector<Camera*> allCameras();

    // The viewport in pixels: rect clamped to 0..1 and scaled by the Screen size.
    Rect pixelRect() const;
    // pixelRect width / height; 1 for an empty viewport.
    float aspect() const;
    Matrix4x4 projectionMatrix() const;
    // World to view space: the inverse of the camera's position and rotation (scale ignored).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // Rays start on the near plane and point away from the camera through the given point
    // (orthographic: all along the camera's forward, from the point on the near plane).
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    float SafeFov() const;
    float SafeNear() const;
    float SafeOrthoSize() const;
    float TanHalfFov() const;
    // Half the viewport's height in world units at view depth z.
    float HalfHeightAt(float z) const;
};

}  // namespace strike
