#pragma once
// GPU copies of meshes, made on first draw and kept until the window closes.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace strike {

struct Mesh;

struct GlMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;  // 0: nothing drawable (the mesh data was invalid)
};

class GlMeshCache {
  public:
    explicit GlMeshCache(std::uint32_t deviceSerial) : serial_(deviceSerial) {}
    ~GlMeshCache();  // the GL context must still be current
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The upload of `mesh`, made now if needed. Invalid data is reported once and then
    // yields an entry with no indices.
    const GlMesh& Get(Mesh& mesh);

  private:
    GlMesh Upload(const Mesh& mesh);

    std::uint32_t serial_;
    std::vector<GlMesh> meshes_;
};

}  // namespace strike
