#include "engine/data/Primitives.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Mathf.h"

namespace strike {
namespace {

constexpr int kRoundSegments = 24;

struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

std::shared_ptr<Mesh> NewMesh(std::string name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    return mesh;
}

std::uint32_t AddVertex(Mesh& mesh, const Vertex& v) {
    mesh.vertices.push_back(v.position);
    mesh.normals.push_back(v.normal);
    mesh.uvs.push_back(v.uv);
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// Winds the triangle clockwise seen from the side its vertex normals face, so generators
// need not track the order by hand. Collapsed triangles (at a sphere's poles) are dropped.
void AddTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3& pa = mesh.vertices[a];
    const Vector3 face = Vector3::Cross(mesh.vertices[b] - pa, mesh.vertices[c] - pa);
    if (face.sqrMagnitude() < 1e-12f) return;
    const Vector3 outward = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (Vector3::Dot(face, outward) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A rows x cols sheet of vertices from `at(row, col)`, stitched into quads.
void AddGrid(Mesh& mesh, int rows, int cols, const std::function<Vertex(int, int)>& at) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) AddVertex(mesh, at(r, c));
    const auto index = [&](int r, int c) {
        return first + static_cast<std::uint32_t>(r * cols + c);
    };
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < cols; ++c) {
            AddTriangle(mesh, index(r, c), index(r + 1, c), index(r + 1, c + 1));
            AddTriangle(mesh, index(r, c), index(r + 1, c + 1), index(r, c + 1));
        }
}

// The unit direction at polar angle theta (0 = +Y) and azimuth phi.
Vector3 Direction(float theta, float phi) {
    return {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
}

float Azimuth(int col, int segments) {
    return 2.0f * Mathf::PI * float(col) / float(segments);
}

void FinishBounds(Mesh& mesh) {
    if (mesh.vertices.empty()) return;
    mesh.boundsMin = mesh.boundsMax = mesh.vertices.front();
    for (const Vector3& v : mesh.vertices) {
        mesh.boundsMin = Vector3::Min(mesh.boundsMin, v);
        mesh.boundsMax = Vector3::Max(mesh.boundsMax, v);
    }
}

// A flat disc of radius 0.5 at height y, facing up (y > 0) or down.
void AddCap(Mesh& mesh, float y, int segments) {
    const Vector3 normal = y > 0 ? Vector3::up() : Vector3::down();
    const std::uint32_t centre = AddVertex(mesh, {{0, y, 0}, normal, {0.5f, 0.5f}});
    const auto ring = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int c = 0; c <= segments; ++c) {
        const float phi = Azimuth(c, segments);
        const Vector2 xz{0.5f * std::cos(phi), 0.5f * std::sin(phi)};
        AddVertex(mesh, {{xz.x, y, xz.y}, normal, {xz.x + 0.5f, xz.y + 0.5f}});
    }
    for (int c = 0; c < segments; ++c)
        AddTriangle(mesh, centre, ring + static_cast<std::uint32_t>(c),
                    ring + static_cast<std::uint32_t>(c + 1));
}

}  // namespace

std::shared_ptr<Mesh> MakeCube() {
    auto mesh = NewMesh("Cube");
    struct Face {
        Vector3 normal, up;
    };
    const Face faces[] = {{Vector3::back(), Vector3::up()},    {Vector3::forward(), Vector3::up()},
                          {Vector3::left(), Vector3::up()},    {Vector3::right(), Vector3::up()},
                          {Vector3::up(), Vector3::forward()}, {Vector3::down(), Vector3::back()}};
    for (const Face& f : faces) {
        // Seen from outside (looking along -normal) `right` points to the viewer's right.
        const Vector3 right = Vector3::Cross(f.normal, f.up);
        const Vector3 centre = f.normal * 0.5f;
        AddGrid(*mesh, 2, 2, [&](int r, int c) {
            const Vector3 p = centre + right * (float(c) - 0.5f) + f.up * (float(r) - 0.5f);
            return Vertex{p, f.normal, {float(c), float(r)}};
        });
    }
    FinishBounds(*mesh);
    return mesh;
}

std::shared_ptr<Mesh> MakeSphere(int segments) {
    segments = std::clamp(segments, 3, 256);
    const int rings = std::max(2, segments / 2);
    auto mesh = NewMesh("Sphere");
    AddGrid(*mesh, rings + 1, segments + 1, [&](int r, int c) {
        const Vector3 n = Direction(Mathf::PI * float(r) / float(rings), Azimuth(c, segments));
        return Vertex{n * 0.5f, n, {float(c) / float(segments), 1.0f - float(r) / float(rings)}};
    });
    FinishBounds(*mesh);
    return mesh;
}

std::shared_ptr<Mesh> MakeCapsule() {
    constexpr int kHalfRings = kRoundSegments / 4;
    auto mesh = NewMesh("Capsule");
    // Rows 0..kHalfRings are the top half sphere, the rest the bottom one; the two equator
    // rows share normals, so the quads between them form the straight middle.
    AddGrid(*mesh, 2 * kHalfRings + 2, kRoundSegments + 1, [&](int r, int c) {
        const bool top = r <= kHalfRings;
        const int ring = top ? r : r - 1;
        const Vector3 n = Direction(Mathf::PI * 0.5f * float(ring) / float(kHalfRings),
                                    Azimuth(c, kRoundSegments));
        const Vector3 p = n * 0.5f + Vector3(0, top ? 0.5f : -0.5f, 0);
        return Vertex{p, n, {float(c) / float(kRoundSegments), (p.y + 1.0f) * 0.5f}};
    });
    FinishBounds(*mesh);
    return mesh;
}

std::shared_ptr<Mesh> MakeCylinder() {
    auto mesh = NewMesh("Cylinder");
    AddGrid(*mesh, 2, kRoundSegments + 1, [&](int r, int c) {
        const float phi = Azimuth(c, kRoundSegments);
        const Vector3 n{std::cos(phi), 0, std::sin(phi)};
        const float y = r == 0 ? 1.0f : -1.0f;
        return Vertex{
            n * 0.5f + Vector3(0, y, 0), n, {float(c) / float(kRoundSegments), (y + 1.0f) * 0.5f}};
    });
    AddCap(*mesh, 1.0f, kRoundSegments);
    AddCap(*mesh, -1.0f, kRoundSegments);
    FinishBounds(*mesh);
    return mesh;
}

std::shared_ptr<Mesh> MakePlane() {
    constexpr int kCells = 10;
    auto mesh = NewMesh("Plane");
    AddGrid(*mesh, kCells + 1, kCells + 1, [&](int r, int c) {
        const float u = float(c) / kCells, v = float(r) / kCells;
        return Vertex{{(u - 0.5f) * 10.0f, 0, (v - 0.5f) * 10.0f}, Vector3::up(), {u, v}};
    });
    FinishBounds(*mesh);
    return mesh;
}

std::shared_ptr<Mesh> MakeQuad() {
    auto mesh = NewMesh("Quad");
    AddGrid(*mesh, 2, 2, [&](int r, int c) {
        return Vertex{{float(c) - 0.5f, float(r) - 0.5f, 0}, Vector3::back(), {float(c), float(r)}};
    });
    FinishBounds(*mesh);
    return mesh;
}

}  // namespace strike
