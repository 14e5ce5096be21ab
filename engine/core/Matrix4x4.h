#pragma once
// 4x4 float matrix for transforms and projections, stored column-major so data() can go
// straight to an OpenGL uniform. Matrices act on column vectors: (A * B) * p applies B first.
#include <iosfwd>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace strike {

struct Matrix4x4 {
    // Element (row, column) lives at m[column * 4 + row]. Value-initialised matrices are zero.
    float m[16] = {};

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        Matrix4x4 result;
        result.m[0] = result.m[5] = result.m[10] = result.m[15] = 1.0f;
        return result;
    }

    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    const float* data() const { return m; }
    float* data() { return m; }

    Vector4 GetColumn(int column) const;
    Vector4 GetRow(int row) const;
    // The translation part of an affine transform.
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    static Matrix4x4 Translate(const Vector3& offset);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);
    // Scales, then rotates, then translates: local-to-world for a transform.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    // Projection for our view space, which looks down +Z with +Y up and +X right (the world's
    // left-handed convention, so a view matrix is just the inverse camera TRS, no flip). The
    // clip space is OpenGL's: clip w = view z, and after the divide x, y and z all run over
    // [-1, 1], with the near plane at z = -1 and the far plane at z = +1. Vertical field of
    // view in degrees; aspect is width / height.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    // Orthographic counterpart with the same view and clip conventions.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);

    // Zero matrix for a singular input.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, const Vector4& v);
    // Approximate, column by column as Vector4s.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);

    // Full transform with the perspective divide (skipped when w is 0: such points have no
    // projection, and the raw result beats infinities).
    Vector3 MultiplyPoint(const Vector3& point) const;
    // Affine transform: ignores the bottom row, so cheaper, for non-projective matrices.
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    // Rotation and scale only, no translation: for directions and offsets.
    Vector3 MultiplyVector(const Vector3& vector) const;
};

// Four rows, one per line, numbers tab-separated.
std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix);

}  // namespace strike
