#pragma once
// Triangle mesh data made by the asset registry; the renderer uploads it on first use.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace strike {

struct Mesh {
    static constexpr std::string_view AssetType = "Mesh";
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;        // one per vertex
    std::vector<Vector2> uvs;            // one per vertex
    std::vector<std::uint32_t> indices;  // triangles, clockwise seen from outside
    Vector3 boundsMin, boundsMax;
    std::uint64_t gpuHandle = 0;  // the renderer's upload, 0 until drawn

    // Fits boundsMin and boundsMax around the vertices (an empty mesh keeps its bounds).
    void RecalculateBounds() {
        if (vertices.empty()) return;
        boundsMin = boundsMax = vertices.front();
        for (const Vector3& v : vertices) {
            boundsMin = Vector3::Min(boundsMin, v);
            boundsMax = Vector3::Max(boundsMax, v);
        }
    }
};

}  // namespace strike
