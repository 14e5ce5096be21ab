#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Mathf.h"
#include "engine/data/Primitives.h"

namespace strike {
namespace {

// Volume enclosed by a closed mesh, positive when every triangle winds clockwise seen from
// outside (its Cross(b - a, c - a) points out): a wrong winding, a hole or a wrong size shows.
float SignedVolume(const Mesh& m) {
    double volume = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector3& a = m.vertices[m.indices[i]];
        const Vector3& b = m.vertices[m.indices[i + 1]];
        const Vector3& c = m.vertices[m.indices[i + 2]];
        volume += Vector3::Dot(a, Vector3::Cross(b - a, c - a)) / 6.0;
    }
    return static_cast<float>(volume);
}

void ExpectWellFormed(const Mesh& m) {
    ASSERT_FALSE(m.vertices.empty());
    EXPECT_EQ(m.normals.size(), m.vertices.size()) << m.name;
    EXPECT_EQ(m.uvs.size(), m.vertices.size()) << m.name;
    EXPECT_EQ(m.indices.size() % 3, 0u) << m.name;
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << m.name;
    for (const Vector3& n : m.normals) EXPECT_NEAR(n.magnitude(), 1, 1e-4f) << m.name;
    for (const Vector2& uv : m.uvs) {
        EXPECT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1) << m.name;
    }
    for (const Vector3& v : m.vertices) {
        EXPECT_TRUE(v.x >= m.boundsMin.x && v.y >= m.boundsMin.y && v.z >= m.boundsMin.z);
        EXPECT_TRUE(v.x <= m.boundsMax.x && v.y <= m.boundsMax.y && v.z <= m.boundsMax.z);
    }
}

TEST(Primitives, ClosedShapesHaveTheirSizeAndFaceOutward) {
    const float pi = Mathf::PI;
    struct Case {
        std::function<std::shared_ptr<Mesh>()> make;
        const char* name;
        Vector3 extent;  // boundsMax; the shapes are centred
        float volume;
        float tolerance;  // round shapes are polygons
    };
    const Case cases[] = {
        {MakeCube, "Cube", {0.5f, 0.5f, 0.5f}, 1, 1e-5f},
        {[] { return MakeSphere(); }, "Sphere", {0.5f, 0.5f, 0.5f}, pi / 6, 0.04f},
        {[] { return MakeSphere(64); }, "Sphere", {0.5f, 0.5f, 0.5f}, pi / 6, 0.006f},
        {MakeCylinder, "Cylinder", {0.5f, 1, 0.5f}, pi * 0.25f * 2, 0.05f},
        {MakeCapsule, "Capsule", {0.5f, 1, 0.5f}, pi * 0.25f + pi / 6, 0.05f},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<Mesh> m = c.make();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m->name, c.name);
        ExpectWellFormed(*m);
        EXPECT_NEAR(SignedVolume(*m), c.volume, c.volume * c.tolerance);
        EXPECT_EQ(m->boundsMax, c.extent);
        EXPECT_EQ(m->boundsMin, -c.extent);
        // Normals point away from the central axis (or the centre, for the cube's faces).
        for (std::size_t i = 0; i < m->vertices.size(); ++i)
            EXPECT_GE(Vector3::Dot(m->normals[i], m->vertices[i]), 0.0f);
    }
}

TEST(Primitives, FlatShapesFaceTheirFrontSide) {
    struct Case {
        std::shared_ptr<Mesh> mesh;
        Vector3 facing, extent;
        std::size_t triangles;
    };
    for (const Case& c : {Case{MakePlane(), Vector3::up(), {5, 0, 5}, 200},
                          Case{MakeQuad(), Vector3::back(), {0.5f, 0.5f, 0}, 2}}) {
        const Mesh& m = *c.mesh;
        SCOPED_TRACE(m.name);
        ExpectWellFormed(m);
        EXPECT_EQ(m.indices.size(), c.triangles * 3);
        EXPECT_EQ(m.boundsMax, c.extent);
        EXPECT_EQ(m.boundsMin, -c.extent);
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            const Vector3& a = m.vertices[m.indices[i]];
            const Vector3 face =
                Vector3::Cross(m.vertices[m.indices[i + 1]] - a, m.vertices[m.indices[i + 2]] - a);
            EXPECT_EQ(face.normalized(), c.facing);
        }
        for (const Vector3& n : m.normals) EXPECT_EQ(n, c.facing);
    }
}

TEST(Primitives, BuildingShapesAreClosedUnitBlocksOfTheirVolume) {
    struct Case {
        std::shared_ptr<Mesh> mesh;
        float volume;
    };
    // A wedge is half the block; the cone a third of its cylinder (16-sided); the arch is the
    // block less a 0.6 x 0.5 passage and its 12-sided half-circle vault of radius 0.3.
    const float vault = 12 * 0.5f * 0.09f * std::sin(Mathf::PI / 12);
    const float cone = 0.5f * 0.25f * 16 * std::sin(2 * Mathf::PI / 16) / 3;
    for (const Case& c :
         {Case{MakeWedge(), 0.5f}, Case{MakeCone(), cone}, Case{MakeArch(), 1 - 0.3f - vault}}) {
        const Mesh& m = *c.mesh;
        SCOPED_TRACE(m.name);
        ExpectWellFormed(m);
        EXPECT_NEAR(SignedVolume(m), c.volume, 1e-4f);
        EXPECT_EQ(m.boundsMax, Vector3(0.5f, 0.5f, 0.5f));
        EXPECT_EQ(m.boundsMin, Vector3(-0.5f, -0.5f, -0.5f));
    }
    // The passage is open: a ray along Z through the middle meets no triangle.
    const std::shared_ptr<Mesh> archMesh = MakeArch();
    const Mesh& arch = *archMesh;
    for (std::size_t i = 0; i < arch.indices.size(); i += 3) {
        const Vector3& a = arch.vertices[arch.indices[i]];
        const Vector3& b = arch.vertices[arch.indices[i + 1]];
        const Vector3& c = arch.vertices[arch.indices[i + 2]];
        const bool across = std::fabs(a.z - b.z) < 1e-6f && std::fabs(a.z - c.z) < 1e-6f;
        if (!across) continue;  // only the front and back faces could cover the doorway
        const Vector2 p{0, -0.2f};
        const auto side = [&](const Vector3& u, const Vector3& v) {
            return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x);
        };
        const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
        EXPECT_FALSE((s1 > 0 && s2 > 0 && s3 > 0) || (s1 < 0 && s2 < 0 && s3 < 0));
    }
}

TEST(Primitives, AHeightfieldFollowsItsHeightsWithUpwardFacesAndSlopeNormals) {
    const auto ramp = MakeHeightfield("Ramp", 40, 8, [](float x, float) { return 0.5f * x; });
    const Mesh& m = *ramp;
    ExpectWellFormed(m);
    EXPECT_EQ(m.name, "Ramp");
    EXPECT_EQ(m.vertices.size(), 81u);
    EXPECT_EQ(m.indices.size(), 8u * 8u * 6u);
    EXPECT_EQ(m.boundsMin, Vector3(-20, -10, -20));
    EXPECT_EQ(m.boundsMax, Vector3(20, 10, 20));
    const Vector3 slope = Vector3(-0.5f, 1, 0).normalized();
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        EXPECT_NEAR(m.vertices[i].y, 0.5f * m.vertices[i].x, 1e-4f);
        EXPECT_TRUE((m.normals[i] - slope).magnitude() < 1e-4f) << m.normals[i];
    }
    // Seen from above every triangle winds clockwise, so none is culled from the sky side.
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const Vector3& a = m.vertices[m.indices[i]];
        const Vector3 face =
            Vector3::Cross(m.vertices[m.indices[i + 1]] - a, m.vertices[m.indices[i + 2]] - a);
        EXPECT_GT(face.y, 0);
    }
    EXPECT_EQ(
        MakeHeightfield("Huge", 10, 100000, [](float, float) { return 0.0f; })->vertices.size(),
        513u * 513u);
}

}  // namespace
}  // namespace strike
