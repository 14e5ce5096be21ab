#include "engine/render/ViewFrustum.h"

namespace strike {

ViewFrustum ViewFrustum::FromMatrix(const Matrix4x4& m) {
    // A clip-space point is inside when -w <= x, y, z <= w: each bound, written with the
    // matrix rows, is a world-space plane (row 3 +/- row k).
    ViewFrustum f;
    const Vector4 w = m.GetRow(3);
    for (int k = 0; k < 3; ++k) {
        const Vector4 row = m.GetRow(k);
        for (int side = 0; side < 2; ++side) {
            const Vector4 p = side == 0 ? w + row : w - row;
            const Vector3 n{p.x, p.y, p.z};
            const float length = n.magnitude();
            Plane& plane = f.planes_[k * 2 + side];
            if (length > 0) {
                plane.normal = n / length;
                plane.offset = p.w / length;
            }
        }
    }
    return f;
}

bool ViewFrustum::Intersects(const Vector3& center, float radius) const {
    for (const Plane& p : planes_)
        if (Vector3::Dot(p.normal, center) + p.offset < -radius) return false;
    return true;
}

}  // namespace strike
