#pragma once
// One float vertex attribute of the bound vertex buffer: `size` floats at `offset` bytes into
// each vertex of `stride` bytes. Call with the vertex array and buffer bound.
#include <epoxy/gl.h>

#include <cstddef>

namespace strike {

inline void FloatVertexAttribute(GLuint index, GLint size, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace strike
