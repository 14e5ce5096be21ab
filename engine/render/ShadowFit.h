#pragma once
// Where the sun's shadow map lies this frame: an orthographic box along the light that holds
// the part of a camera's view nearer than `distance`, plus everything between it and the sun
// that could cast into it. The box keeps one size while the camera turns (it is sized by a
// sphere around the view slice) and moves in whole shadow-map texels, so shadow edges stand
// still instead of crawling as the player moves.
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"

namespace strike {

class Camera;

struct ShadowFit {
    Matrix4x4 viewProjection = Matrix4x4::identity();  // world to the box's clip cube
    Vector3 center;                                    // of the sphere the box is sized by
    float radius = 0;                                  // world units
    float texelSize = 0;                               // world units one shadow-map texel covers
    float distance = 0;                                // the view depth the shadows reach

    // `lightDirection` is where the light travels (the sun light's forward); `mapSize` is
    // the shadow map's side in texels; `casterReach` is how far toward the sun casters
    // outside the view still count, in world units.
    static ShadowFit Fit(const Camera& camera, const Vector3& lightDirection, float distance,
                         int mapSize, float casterReach);
};

}  // namespace strike
