/*
 * Uploads a mesh the first time it is asked for and finds it again through a handle stored in the
 * mesh itself. Get resolves that handle against this cache's serial and entry count; when no slot
 * results, Upload checks the data, packs it into one interleaved buffer and creates the GL
 * objects. Only the handle is consulted, so editing a mesh's vertices does not by itself cause a
 * new upload.
 */
#include "engine/render/gl/GlMeshCache.h"

#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Mesh.h"
#include "engine/render/gl/GlVertexAttribute.h"
#include "engine/render/gl/GpuHandle.h"

namespace strike {
namespace {

struct PackedVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

// Empty when the mesh can be drawn; otherwise what is wrong with it.
std::string Problem(const Mesh& m) {
    // Normals and uvs may be missing altogether, but when present they need one entry per vertex,
    // because Upload reads them with the vertex index.
    const std::size_t n = m.vertices.size();
    if (n == 0 || m.indices.empty()) return "no triangles";
    if (m.indices.size() % 3 != 0) return "an index count that is not a multiple of 3";
    if (!m.normals.empty() && m.normals.size() != n) return "a normal count unlike its vertices";
    if (!m.uvs.empty() && m.uvs.size() != n) return "a uv count unlike its vertices";
    // An index equal to n is already too large: 4 vertices allow 0 to 3.
    for (std::uint32_t i : m.indices)
        if (i >= n) return "an index past its last vertex";
    return {};
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    // Entries for rejected meshes hold zero names, which GL's delete calls ignore.
    for (const GlMesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
}

const GlMesh& GlMeshCache::Get(Mesh& mesh) {
    // The returned reference points into a vector, so a later Get that adds a mesh may invalidate
    // it; use it before asking for another.
    if (auto slot = GpuSlot(mesh.gpuHandle, serial_, meshes_.size())) return meshes_[*slot];
    meshes_.push_back(Upload(mesh));
    mesh.gpuHandle = MakeGpuHandle(serial_, meshes_.size() - 1);
    return meshes_.back();
}

GlMesh GlMeshCache::Upload(const Mesh& mesh) {
    GlMesh out;
    if (const std::string problem = Problem(mesh); !problem.empty()) {
        Log::Error("mesh \"" + mesh.name + "\" is not drawn: it has " + problem);
        // The empty entry is still stored and given a handle, which is why the error is not logged
        // on each draw.
        return out;
    }
    std::vector<PackedVertex> packed(mesh.vertices.size());
    for (std::size_t i = 0; i < packed.size(); ++i) {
        const Vector3& p = mesh.vertices[i];
        // Missing normals become straight up and missing uvs zero, so one vertex layout fits every
        // mesh.
        const Vector3 n = mesh.normals.empty() ? Vector3::up() : mesh.normals[i];
        const Vector2 uv = mesh.uvs.empty() ? Vector2() : mesh.uvs[i];
        packed[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}};
    }
    glGenVertexArrays(1, &out.vao);
    glGenBuffers(1, &out.vbo);
    glGenBuffers(1, &out.ebo);
    glBindVertexArray(out.vao);
    glBindBuffer(GL_ARRAY_BUFFER, out.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                 packed.data(), GL_STATIC_DRAW);
    // Bound while the vertex array is active, so the index buffer becomes part of its state.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, out.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    FloatVertexAttribute(0, 3, sizeof(PackedVertex), offsetof(PackedVertex, position));
    FloatVertexAttribute(1, 3, sizeof(PackedVertex), offsetof(PackedVertex, normal));
    FloatVertexAttribute(2, 2, sizeof(PackedVertex), offsetof(PackedVertex, uv));
    glBindVertexArray(0);
    out.indexCount = static_cast<GLsizei>(mesh.indices.size());
    return out;
}

}  // namespace strike
