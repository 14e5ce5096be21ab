#pragma once
// Writes of our math types to uniforms of the program in use.
#include <epoxy/gl.h>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"

namespace strike {

inline void SetMatrix(GLint location, const Matrix4x4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, m.data());
}
inline void SetColor(GLint location, const Color& c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}
inline void SetRgb(GLint location, const Color& c) {
    glUniform3f(location, c.r, c.g, c.b);
}
inline void SetVector(GLint location, const Vector3& v) {
    glUniform3f(location, v.x, v.y, v.z);
}

}  // namespace strike
