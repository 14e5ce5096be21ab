#include <gtest/gtest.h>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/data/Primitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/StaticBatch.h"

namespace strike {
namespace {

// A street of parts under one "Town" object, joined on the first frame.
class StaticBatchTest : public ::testing::Test {
  protected:
    MeshRenderer* AddPart(const char* name, const Vector3& at, const Color& color,
                          GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent((parent ? parent : town)->transform(), false);
        go->transform()->SetLocalPosition(at);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = Asset<Mesh>(cube, "Cube");
        r->material.color = color;
        r->material.tiling = 2;
        return r;
    }
    std::vector<MeshRenderer*> Drawn() {
        std::vector<MeshRenderer*> out;
        for (Renderer* r : engine.GetSystem<RenderWorld>().renderers().items())
            out.push_back(static_cast<MeshRenderer*>(r));
        return out;
    }

    EngineContext engine;
    std::shared_ptr<Mesh> cube = MakeCube();
    GameObject* town = GameObject::Create("Town");
};

TEST_F(StaticBatchTest, PartsOfOneLookBecomeOneDrawInPlaceAndTheirObjectsStay) {
    town->transform()->SetPosition({100, 0, 0});
    const Color plaster(0.9f, 0.8f, 0.6f), roof(0.7f, 0.3f, 0.2f);
    MeshRenderer* wallA = AddPart("WallA", {0, 1, 0}, plaster);
    wallA->transform()->SetLocalScale({4, 2, 1});
    AddPart("WallB", {6, 1, 0}, plaster);
    AddPart("Roof", {0, 3, 0}, roof);
    MeshRenderer* glass = AddPart("Glass", {3, 1, 0}, Color(1, 1, 1, 0.4f));
    glass->material.transparent = true;
    auto* batch = town->AddComponent<StaticBatch>();
    engine.StepFrames(1);

    EXPECT_EQ(batch->batchCount(), 2);  // plaster and roof; the glass stays on its own
    EXPECT_FALSE(wallA->enabled());
    EXPECT_TRUE(glass->enabled());
    EXPECT_TRUE(wallA->gameObject()->activeInHierarchy());  // with its collider and tag
    const std::vector<MeshRenderer*> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 3u);
    const MeshRenderer* plasterBatch = nullptr;
    for (const MeshRenderer* r : drawn)
        if (r->material.color == plaster) plasterBatch = r;
    ASSERT_NE(plasterBatch, nullptr);
    EXPECT_EQ(plasterBatch->material.tiling, 2.0f);
    const Mesh& joined = *plasterBatch->mesh.get();
    EXPECT_EQ(joined.vertices.size(), 2 * cube->vertices.size());
    EXPECT_EQ(joined.indices.size(), 2 * cube->indices.size());
    // Both walls stand where they stood: from x = 98 to 106.5 in the world.
    const Matrix4x4 world = plasterBatch->transform()->localToWorldMatrix();
    EXPECT_EQ(world.MultiplyPoint3x4(joined.boundsMin), Vector3(98, 0, -0.5f));
    EXPECT_EQ(world.MultiplyPoint3x4(joined.boundsMax), Vector3(106.5f, 2, 0.5f));
    // Normals went through the scale: still unit length, still facing out.
    for (const Vector3& n : joined.normals) EXPECT_NEAR(n.magnitude(), 1, 1e-4f);
}

TEST_F(StaticBatchTest, FarApartPartsAndOtherLayersStayInSeparateDraws) {
    const Color stone(0.6f, 0.6f, 0.6f);
    AddPart("Near", {5, 0, 5}, stone);
    AddPart("AlsoNear", {10, 0, 12}, stone);
    AddPart("Far", {130, 0, 5}, stone);  // another square of ground: culled on its own
    AddPart("Blip", {6, 0, 6}, stone)->gameObject()->layer = 16;
    MeshRenderer* off = AddPart("Hidden", {7, 0, 7}, stone);
    off->SetEnabled(false);
    auto* batch = town->AddComponent<StaticBatch>();
    batch->cellSize = 40;
    engine.StepFrames(1);
    EXPECT_EQ(batch->batchCount(), 3);
    EXPECT_FALSE(off->enabled());  // left as it was, and not drawn in a batch
    int vertices = 0;
    for (const MeshRenderer* r : Drawn()) vertices += int(r->mesh.get()->vertices.size());
    EXPECT_EQ(vertices, 4 * int(cube->vertices.size()));
}

}  // namespace
}  // namespace strike
