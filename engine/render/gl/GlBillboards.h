#pragma once
// Streams a particle system's live particles to the GPU as quads facing the camera.
#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

#include "engine/core/Vector3.h"

namespace strike {

class ParticleSystem;

class GlBillboards {
  public:
    GlBillboards();
    ~GlBillboards();  // the GL context must still be current
    GlBillboards(const GlBillboards&) = delete;
    GlBillboards& operator=(const GlBillboards&) = delete;

    // Draws with the program, texture and blend state already bound; `right` and `up` are
    // the camera's world axes, which the quads span.
    void Draw(const ParticleSystem& ps, const Vector3& right, const Vector3& up);

  private:
    struct Vertex {
        float position[3];
        float uv[2];
        float color[4];
    };
    void Reserve(std::size_t quads);

    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    std::size_t quadCapacity_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace strike
