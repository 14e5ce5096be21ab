/*
 * Builds, combines and applies 4x4 transforms for column vectors: translation sits in the last
 * column, and in a * b the right-hand matrix acts first. Elements are stored column by column.
 * Products and transforms are computed directly, while inverse and determinant convert to glm and,
 * for the inverse, back again.
 */
#include "engine/core/Matrix4x4.h"

#include <cmath>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>
#include <ostream>

namespace strike {
namespace {

// glm indexes [column][row], the same column-major layout as ours.
glm::mat4 ToGlm(const Matrix4x4& matrix) {
    glm::mat4 result;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) result[c][r] = matrix(r, c);
    return result;
}

Matrix4x4 FromGlm(const glm::mat4& matrix) {
    Matrix4x4 result;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) result(r, c) = matrix[c][r];
    return result;
}

}  // namespace

Vector4 Matrix4x4::GetColumn(int column) const {
    // Column 3, the translation, is m[12] to m[15]. The index is not checked and must be 0 to 3.
    return {m[column * 4], m[column * 4 + 1], m[column * 4 + 2], m[column * 4 + 3]};
}

Vector4 Matrix4x4::GetRow(int row) const {
    // Neighbours in a row lie four elements apart.
    return {m[row], m[row + 4], m[row + 8], m[row + 12]};
}

Matrix4x4 Matrix4x4::Translate(const Vector3& offset) {
    Matrix4x4 result = identity();
    result(0, 3) = offset.x;
    result(1, 3) = offset.y;
    result(2, 3) = offset.z;
    return result;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
    // The formulas below give a pure rotation only for a unit quaternion.
    const Quaternion q = rotation.normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 result = identity();
    // For 90 degrees about z, zz and wz are both 0.5, so the first column becomes (0, 1, 0): x
    // turns into y.
    result(0, 0) = 1.0f - 2.0f * (yy + zz);
    result(0, 1) = 2.0f * (xy - wz);
    result(0, 2) = 2.0f * (xz + wy);
    result(1, 0) = 2.0f * (xy + wz);
    result(1, 1) = 1.0f - 2.0f * (xx + zz);
    result(1, 2) = 2.0f * (yz - wx);
    result(2, 0) = 2.0f * (xz - wy);
    result(2, 1) = 2.0f * (yz + wx);
    result(2, 2) = 1.0f - 2.0f * (xx + yy);
    return result;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    Matrix4x4 result = identity();
    result(0, 0) = scale.x;
    result(1, 1) = scale.y;
    result(2, 2) = scale.z;
    return result;
}

// Gives Translate * Rotate * Scale without the full products. Scaling the columns of the rotation
// makes scale act along the local axes, before the turn; scaling rows would apply it after.
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation,
                         const Vector3& scale) {
    Matrix4x4 result = Rotate(rotation);
    for (int r = 0; r < 3; ++r) {
        result(r, 0) *= scale.x;
        result(r, 1) *= scale.y;
        result(r, 2) *= scale.z;
    }
    result(0, 3) = position.x;
    result(1, 3) = position.y;
    result(2, 3) = position.z;
    return result;
}

// The view looks along +z, and the field of view is vertical. With zNear 1 and zFar 3 the depth
// terms are 2 and -3: z 1 gives -1 / 1 = -1, and z 3 gives 3 / 3 = 1.
Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    const float focal = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    // Just five entries are written, so the rest must start at zero, unlike in Ortho, which starts
    // from identity.
    Matrix4x4 result;
    result(0, 0) = focal / aspect;
    result(1, 1) = focal;
    result(2, 2) = (zFar + zNear) / (zFar - zNear);
    result(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    // Copies z into w, which MultiplyPoint later divides by.
    result(3, 2) = 1.0f;
    return result;
}

// Maps each range to [-1, 1]. For left 0 and right 10 the scale is 0.2 and the offset -1, so x 0
// gives -1 and x 10 gives 1.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    Matrix4x4 result = identity();
    result(0, 0) = 2.0f / (right - left);
    result(1, 1) = 2.0f / (top - bottom);
    result(2, 2) = 2.0f / (zFar - zNear);
    result(0, 3) = -(right + left) / (right - left);
    result(1, 3) = -(top + bottom) / (top - bottom);
    result(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return result;
}

Matrix4x4 Matrix4x4::inverse() const {
    const glm::mat4 g = ToGlm(*this);
    // A singular matrix yields all zeros instead of a division by zero. The test is exact, so a
    // tiny determinant is still inverted.
    if (glm::determinant(g) == 0.0f) return zero();
    return FromGlm(glm::inverse(g));
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 result;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) result(r, c) = (*this)(c, r);
    return result;
}

float Matrix4x4::determinant() const {
    return glm::determinant(ToGlm(*this));
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 result;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a(r, k) * b(k, c);
            result(r, c) = sum;
        }
    return result;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    Vector4 result;
    for (int r = 0; r < 4; ++r)
        result[r] = a(r, 0) * v.x + a(r, 1) * v.y + a(r, 2) * v.z + a(r, 3) * v.w;
    return result;
}

// Whether this is exact or tolerant is decided by the equality of Vector4.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int c = 0; c < 4; ++c)
        if (!(a.GetColumn(c) == b.GetColumn(c))) return false;
    return true;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
    const Vector4 p = *this * Vector4(point, 1.0f);
    // With w zero there is nothing to divide by, so the undivided coordinates are returned.
    if (p.w == 0.0f) return p.xyz();
    return p.xyz() / p.w;
}

// Skips the bottom row and the divide, so it matches MultiplyPoint only when that row is (0, 0, 0,
// 1), as in TRS but not Perspective.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const {
    return MultiplyVector(point) + GetPosition();
}

// Leaves out the translation column, which suits directions and offsets. Scale still applies, so
// the length can change.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix) {
    for (int r = 0; r < 4; ++r) {
        // Tabs go between values only, and each row ends in a newline, the last included.
        for (int c = 0; c < 4; ++c) out << (c ? "\t" : "") << Mathf::FormatGeneral(matrix(r, c));
        out << '\n';
    }
    return out;
}

}  // namespace strike
