#include "engine/data/Primitives.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Mathf.h"

namespace strike {
namespace {

// Sides of capsules, cylinders and cones: round under smooth shading, and cheap by the dozen.
constexpr int kRoundSegments = 16;
constexpr int kArchSegments = 12;  // 15 degree steps, so the rays at 45 and 135 hit corners
constexpr float kArchRadius = 0.3f;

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

// A flat quad from four corners in order around it, facing `normal`; uvs span 0..1.
void AddQuad(Mesh& mesh, const Vector3 (&p)[4], const Vector3& normal) {
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::uint32_t at[4];
    for (int i = 0; i < 4; ++i) at[i] = AddVertex(mesh, {p[i], normal, uv[i]});
    AddTriangle(mesh, at[0], at[1], at[2]);
    AddTriangle(mesh, at[0], at[2], at[3]);
}

// uvs for a vertex on a face of the unit block: the two coordinates across the face.
Vector2 FaceUv(const Vector3& p, const Vector3& normal) {
    const Vector3 q = p + Vector3(0.5f, 0.5f, 0.5f);
    if (std::fabs(normal.x) > 0.5f) return {q.z, q.y};
    if (std::fabs(normal.y) > 0.5f) return {q.x, q.z};
    return {q.x, q.y};
}

// A flat polygon strip: pairs (inner[i], outer[i]) stitched into quads, all facing `normal`.
void AddRibbon(Mesh& mesh, const std::vector<Vector3>& inner, const std::vector<Vector3>& outer,
               const Vector3& normal) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (std::size_t i = 0; i < inner.size(); ++i) {
        AddVertex(mesh, {inner[i], normal, FaceUv(inner[i], normal)});
        AddVertex(mesh, {outer[i], normal, FaceUv(outer[i], normal)});
    }
    for (std::uint32_t i = 0; i + 1 < inner.size(); ++i) {
        const std::uint32_t a = first + 2 * i;
        AddTriangle(mesh, a, a + 1, a + 3);
        AddTriangle(mesh, a, a + 3, a + 2);
    }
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
    mesh->RecalculateBounds();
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
    mesh->RecalculateBounds();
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
    mesh->RecalculateBounds();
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
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> MakePlane() {
    constexpr int kCells = 10;
    auto mesh = NewMesh("Plane");
    AddGrid(*mesh, kCells + 1, kCells + 1, [&](int r, int c) {
        const float u = float(c) / kCells, v = float(r) / kCells;
        return Vertex{{(u - 0.5f) * 10.0f, 0, (v - 0.5f) * 10.0f}, Vector3::up(), {u, v}};
    });
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> MakeQuad() {
    auto mesh = NewMesh("Quad");
    AddGrid(*mesh, 2, 2, [&](int r, int c) {
        return Vertex{{float(c) - 0.5f, float(r) - 0.5f, 0}, Vector3::back(), {float(c), float(r)}};
    });
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> MakeWedge() {
    auto mesh = NewMesh("Wedge");
    const float h = 0.5f;
    const Vector3 ridgeFront{0, h, -h}, ridgeBack{0, h, h};
    // The two roof slopes, the floor, and the two gable ends.
    for (const float side : {-1.0f, 1.0f}) {
        const Vector3 eaveFront{side * h, -h, -h}, eaveBack{side * h, -h, h};
        const Vector3 normal = Vector3(side, 1, 0).normalized();
        AddQuad(*mesh, {eaveFront, ridgeFront, ridgeBack, eaveBack}, normal);
    }
    AddQuad(*mesh, {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}, Vector3::down());
    for (const float z : {-h, h}) {
        const Vector3 normal = z < 0 ? Vector3::back() : Vector3::forward();
        const std::uint32_t a = AddVertex(*mesh, {{-h, -h, z}, normal, {0, 0}});
        const std::uint32_t b = AddVertex(*mesh, {{h, -h, z}, normal, {1, 0}});
        const std::uint32_t c = AddVertex(*mesh, {{0, h, z}, normal, {0.5f, 1}});
        AddTriangle(*mesh, a, b, c);
    }
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> MakeCone() {
    auto mesh = NewMesh("Cone");
    // The slope's normal leans up by the angle whose tangent is radius / height = 0.5.
    const float lean = 0.5f;
    AddGrid(*mesh, 2, kRoundSegments + 1, [&](int r, int c) {
        const float phi = Azimuth(c, kRoundSegments);
        const Vector3 out{std::cos(phi), 0, std::sin(phi)};
        const Vector3 n = (out + Vector3(0, lean, 0)).normalized();
        const float u = float(c) / kRoundSegments;
        // The tip is a ring of one point, so every slice keeps its own normal there.
        return r == 0 ? Vertex{{0, 0.5f, 0}, n, {u, 1}}
                      : Vertex{out * 0.5f + Vector3(0, -0.5f, 0), n, {u, 0}};
    });
    AddCap(*mesh, -0.5f, kRoundSegments);
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> MakeArch() {
    auto mesh = NewMesh("Arch");
    const float h = 0.5f, r = kArchRadius;
    // The arch curve from its left foot over the crown to its right foot, and the points of
    // the block's outline met by rays from the arch centre (0, 0) through them.
    std::vector<Vector3> curve, outline;
    for (int i = 0; i <= kArchSegments; ++i) {
        const float a = Mathf::PI * (1.0f - float(i) / kArchSegments);
        const float cx = std::cos(a), cy = std::sin(a);
        curve.push_back({r * cx, r * cy, 0});
        const float reach =
            std::min(std::fabs(cx) > 1e-6f ? h / std::fabs(cx) : 1e9f, cy > 1e-6f ? h / cy : 1e9f);
        outline.push_back({reach * cx, reach * cy, 0});
    }
    for (const float z : {-h, h}) {
        const Vector3 normal = z < 0 ? Vector3::back() : Vector3::forward();
        const auto at = [z](std::vector<Vector3> points) {
            for (Vector3& p : points) p.z = z;
            return points;
        };
        AddRibbon(*mesh, at(curve), at(outline), normal);
        // The two piers below the spring line.
        for (const float side : {-1.0f, 1.0f}) {
            AddQuad(*mesh,
                    {{side * r, -h, z}, {side * h, -h, z}, {side * h, 0, z}, {side * r, 0, z}},
                    normal);
        }
    }
    // Outside: the two ends, the top and the piers' feet.
    for (const float side : {-1.0f, 1.0f}) {
        const Vector3 n{side, 0, 0};
        AddQuad(*mesh, {{side * h, -h, -h}, {side * h, h, -h}, {side * h, h, h}, {side * h, -h, h}},
                n);
        const float x0 = side * r, x1 = side * h;
        AddQuad(*mesh, {{x0, -h, -h}, {x1, -h, -h}, {x1, -h, h}, {x0, -h, h}}, Vector3::down());
        // The passage's straight sides face inward.
        AddQuad(*mesh, {{x0, -h, -h}, {x0, 0, -h}, {x0, 0, h}, {x0, -h, h}}, Vector3(-side, 0, 0));
    }
    AddQuad(*mesh, {{-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}}, Vector3::up());
    // The vault: the curve swept along Z, its normals toward the arch centre.
    AddGrid(*mesh, 2, kArchSegments + 1, [&](int row, int i) {
        const Vector3 p = curve[static_cast<std::size_t>(i)];
        const Vector3 n = Vector3(-p.x, -p.y, 0).normalized();
        return Vertex{{p.x, p.y, row == 0 ? -h : h}, n, {float(i) / kArchSegments, float(row)}};
    });
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> MakeHeightfield(std::string name, float size, int cells,
                                      const std::function<float(float x, float z)>& height) {
    cells = std::clamp(cells, 1, 512);
    auto mesh = NewMesh(std::move(name));
    const float step = size / float(cells);
    const auto world = [&](int index) { return (float(index) / float(cells) - 0.5f) * size; };
    AddGrid(*mesh, cells + 1, cells + 1, [&](int r, int c) {
        const float x = world(c), z = world(r);
        // Central differences over one cell each way give the slope.
        const float dx = height(x + step, z) - height(x - step, z);
        const float dz = height(x, z + step) - height(x, z - step);
        const Vector3 n = Vector3(-dx, 2 * step, -dz).normalized();
        return Vertex{{x, height(x, z), z}, n, {float(c) / float(cells), float(r) / float(cells)}};
    });
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace strike
