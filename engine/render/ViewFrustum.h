#pragma once
// The six planes of a view volume, taken from a view-projection matrix, so one test serves
// perspective and orthographic cameras and the sun's shadow box alike.
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"

namespace strike {

class ViewFrustum {
  public:
    // The volume whose points `viewProjection` maps into OpenGL's clip cube.
    static ViewFrustum FromMatrix(const Matrix4x4& viewProjection);

    // False only when the whole sphere lies outside one of the planes (a sphere near a
    // corner may pass though it misses the volume: cheap and never wrong the other way).
    bool Intersects(const Vector3& center, float radius) const;

  private:
    struct Plane {
        Vector3 normal;  // unit, pointing into the volume
        float offset = 0;
    };
    Plane planes_[6];
};

}  // namespace strike
