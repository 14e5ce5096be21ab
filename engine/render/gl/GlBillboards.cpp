/*
 * Expands each particle into four vertices on the CPU, uploads them and draws the lot in one call.
 * The vertex array made in the constructor ties both buffers together. The vertex data is replaced
 * on each draw, while the index pattern is the same for every quad and is rebuilt only when
 * Reserve has to grow.
 */
#include "engine/render/gl/GlBillboards.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/render/ParticleSystem.h"
#include "engine/render/gl/GlVertexAttribute.h"

namespace strike {

GlBillboards::GlBillboards() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    // The attribute setup below refers to the array buffer bound at that moment, so this bind must
    // come first.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    FloatVertexAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
    FloatVertexAttribute(1, 2, sizeof(Vertex), offsetof(Vertex, uv));
    FloatVertexAttribute(2, 4, sizeof(Vertex), offsetof(Vertex, color));
    // The vertex array remembers this binding, so Draw needs to bind only the vertex array to get
    // the indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBindVertexArray(0);
}

GlBillboards::~GlBillboards() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
}

void GlBillboards::Reserve(std::size_t quads) {
    if (quads <= quadCapacity_) return;
    // At least doubling keeps rebuilds rare as a system grows: from 100, a request for 120 gives
    // 200, and one for 500 gives 500.
    quadCapacity_ = std::max(quads, quadCapacity_ * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(quadCapacity_ * 6);
    for (std::uint32_t q = 0; q < quadCapacity_; ++q) {
        const std::uint32_t v = q * 4;
        // Two triangles share the diagonal from corner 0 to corner 2; quad 1 gets 4, 5, 6 and 4,
        // 6, 7.
        indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    }
    glBindVertexArray(vao_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void GlBillboards::Draw(const ParticleSystem& ps, const Vector3& right, const Vector3& up) {
    const auto& particles = ps.particles();
    if (particles.empty()) return;
    Reserve(particles.size());
    vertices_.clear();
    // Corners run bottom left, top left, top right, bottom right; `uvs` and the index pattern rely
    // on this order. Each side reaches half the particle's size, so size 2 spans one unit either
    // way.
    const Vector3 sides[4] = {-right - up, -right + up, right + up, right - up};
    // Texture rows run top first: the bottom corners take the last row (v = 1).
    const float uvs[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (const Particle& p : particles) {
        const Color c = ps.ColorOf(p);
        const float half = p.size * 0.5f;
        for (int k = 0; k < 4; ++k) {
            const Vector3 corner = p.position + sides[k] * half;
            vertices_.push_back(
                {{corner.x, corner.y, corner.z}, {uvs[k][0], uvs[k][1]}, {c.r, c.g, c.b, c.a}});
        }
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // A fresh store each draw lets the driver keep the previous one in flight.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    // Counts the live particles, not the capacity, as the index buffer may hold more quads than
    // this draw fills.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(particles.size() * 6), GL_UNSIGNED_INT,
                   nullptr);
    glBindVertexArray(0);
}

}  // namespace strike
