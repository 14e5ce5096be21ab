/*
 * Checks how RenderQueue::Build sorts a scene into opaque items, transparent items and shadow
 * casters for one camera. The fixture owns an engine, a shared cube mesh and a camera at the
 * origin; tests place renderers, build a queue and compare the view depths of its items. Because
 * the camera looks along +Z from the origin, a cube's z position is also its expected depth. The
 * last test covers Material alone and needs no engine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Primitives.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"

namespace strike {
namespace {

// A camera at the origin looking along +Z, and cubes placed in front of it.
class RenderQueueTest : public ::testing::Test {
  protected:
    // Returns the renderer so a test can go on to change its mesh, material, scale or enabled
    // state before building. All cubes share one mesh, so tests tell them apart by depth.
    MeshRenderer* AddCube(const char* name, float z, int layer = 0, bool transparent = false) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->SetPosition({0, 0, z});
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = Asset<Mesh>(cube, "Cube");
        r->material.transparent = transparent;
        return r;
    }
    // Makes a fresh queue from the scene as it stands now, so a test must call it again after
    // changing anything.
    RenderQueue Build() {
        RenderQueue q;
        q.Build(*camera, engine.GetSystem<RenderWorld>());
        return q;
    }
    static std::vector<const Mesh*> Meshes(const std::vector<DrawItem>& items) {
        std::vector<const Mesh*> out;
        for (const DrawItem& i : items) out.push_back(i.mesh);
        return out;
    }
    // Keeps the order of the items, which lets one comparison check both selection and sorting.
    static std::vector<float> Depths(const std::vector<DrawItem>& items) {
        std::vector<float> out;
        for (const DrawItem& i : items) out.push_back(i.viewDepth);
        return out;
    }

    // Must stay the first member: members are initialised in declaration order, and the camera's
    // initialiser creates a GameObject, which needs a current engine. It is also destroyed last.
    EngineContext engine;
    std::shared_ptr<Mesh> cube = MakeCube();
    Camera* camera = GameObject::Create("Eye")->AddComponent<Camera>();
};

TEST_F(RenderQueueTest, TakesOnlyEnabledRenderersOnLayersTheCameraSees) {
    AddCube("Wall", 5);
    // Layer 8 is bit 8 of a culling mask. The camera's initial mask includes it, so depth 6
    // appears in the first check.
    AddCube("Blip", 6, 8);  // a radar layer
    AddCube("Off", 7)->SetEnabled(false);
    AddCube("Hidden", 8)->gameObject()->SetActive(false);
    AddCube("NoMesh", 9)->mesh = {};
    EXPECT_EQ(Depths(Build().opaque), (std::vector<float>{5, 6}));

    camera->cullingMask = LayerMask(1u << 8);  // the radar camera sees blips only
    EXPECT_EQ(Depths(Build().opaque), (std::vector<float>{6}));
    camera->cullingMask = LayerMask(~(1u << 8));
    EXPECT_EQ(Depths(Build().opaque), (std::vector<float>{5}));
}

TEST_F(RenderQueueTest, BlendedThingsComeFarToNearAfterTheOpaqueOnes) {
    // Added out of depth order, so the expected 20, 10, 3 can only come from sorting.
    AddCube("Glass near", 3, 0, true);
    AddCube("Solid", 4);
    AddCube("Glass far", 20, 0, true);
    AddCube("Glass mid", 10, 0, true);
    auto* smoke = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
    smoke->emission.enabled = false;
    smoke->transform()->SetPosition({0, 0, 15});

    RenderQueue q = Build();
    EXPECT_EQ(Depths(q.opaque), (std::vector<float>{4}));
    EXPECT_EQ(Depths(q.transparent), (std::vector<float>{20, 10, 3}));  // no live smoke yet

    smoke->Emit(3);
    q = Build();
    EXPECT_EQ(Depths(q.transparent), (std::vector<float>{20, 15, 10, 3}));
    // An item for particles points at its system and has a null mesh, which is how the two kinds
    // of item differ.
    EXPECT_EQ(q.transparent[1].particles, smoke);
    EXPECT_EQ(q.transparent[1].mesh, nullptr);

    // From further on, the glass behind the eye is left out; the smoke can still drift
    // into view.
    camera->transform()->SetPosition({0, 0, 12});
    // With the eye at 12, the glass at 20 is 8 away and the smoke at 15 is 3 away. The glass at 10
    // and 3 would have depths of -2 and -9 and is dropped.
    EXPECT_EQ(Depths(Build().transparent), (std::vector<float>{8, 3}));
}

TEST_F(RenderQueueTest, ItemsCarryTheMaterialAndTheObjectPose) {
    MeshRenderer* flash = AddCube("MuzzleFlash", 2);
    flash->transform()->SetLocalScale({2, 3, 4});
    flash->material.SetColor("_Color", Color(1, 0.5f, 0.25f, 1));
    flash->material.SetColor("_TintColor", Color(1, 1, 1, 0.5f));
    flash->material.lit = false;
    const DrawItem item = Build().opaque.at(0);
    EXPECT_EQ(item.mesh, cube.get());
    // The item's colour is the product of both material colours, channel by channel, so the tint's
    // 0.5 alpha carries over.
    EXPECT_EQ(item.color, Color(1, 0.5f, 0.25f, 0.5f));
    EXPECT_FALSE(item.lit);
    EXPECT_FALSE(item.doubleSided);
    // The cube's corner (0.5, 0.5, 0.5) scales to (1, 1.5, 2), then moves 2 along z.
    EXPECT_EQ(item.model.MultiplyPoint3x4({0.5f, 0.5f, 0.5f}), Vector3(1, 1.5f, 4));
}

TEST_F(RenderQueueTest, SpritesAreSizedDoubleSidedBlendedQuads) {
    Texture picture;
    picture.name = "Button";
    auto* sprite = GameObject::Create("Sign")->AddComponent<SpriteRenderer>();
    sprite->transform()->SetPosition({0, 1, 6});
    // The empty deleter stops the shared pointer from freeing a texture that lives on the stack.
    sprite->sprite = Asset<Texture>(std::shared_ptr<Texture>(&picture, [](Texture*) {}), "Button");
    sprite->size = Vector2(4, 2);
    sprite->color = Color(1, 1, 1, 0.5f);

    const RenderQueue q = Build();
    ASSERT_TRUE(q.opaque.empty());
    ASSERT_EQ(q.transparent.size(), 1u);
    const DrawItem& item = q.transparent[0];
    EXPECT_EQ(item.texture, &picture);
    EXPECT_TRUE(item.doubleSided);
    EXPECT_FALSE(item.lit);
    EXPECT_EQ(item.color.a, 0.5f);
    // The unit quad's corner reaches 2 units right and 1 up of the sign's centre.
    EXPECT_EQ(item.model.MultiplyPoint3x4({0.5f, 0.5f, 0}), Vector3(2, 2, 6));
}

TEST_F(RenderQueueTest, OnlyWhatReachesIntoViewIsDrawnButEveryCasterCountsForShadows) {
    AddCube("Ahead", 10);
    AddCube("Behind", -10);
    MeshRenderer* wide = AddCube("Wide wall behind", -3);
    // Culling goes by a bounding sphere. Scaled by 40, this one has a radius of about 34.6 around
    // z = -3 and reaches in front of the eye, while the plain cube at -10 has a radius of about
    // 0.87 and does not.
    wide->transform()->SetLocalScale({40, 1, 1});  // its end pokes out past the eye's side
    MeshRenderer* ground = AddCube("Ground", 0);
    ground->castShadows = false;
    ground->transform()->SetLocalScale({200, 0.1f, 200});
    AddCube("Window", 12, 0, true);

    const RenderQueue q = Build();
    // The sort key is depth plus bounding radius: about 10.9 for the cube ahead, 31.6 for the wide
    // wall and 173.2 for the ground. Sorting by depth alone would put the wall first.
    ASSERT_EQ(q.opaque.size(), 3u);  // ahead, the wide wall, the ground; not the one behind
    // Near to far by each shape's far side: the huge ground comes last.
    EXPECT_EQ(Depths(q.opaque), (std::vector<float>{10, -3, 0}));
    EXPECT_NEAR(q.opaque.back().boundsRadius, std::sqrt(3.0f) * 0.5f * 200, 1e-3f);
    EXPECT_EQ(q.transparent.size(), 1u);
    // Casters: every opaque shape that casts, seen or not, and never the ground or glass.
    ASSERT_EQ(q.casters.size(), 3u);
    // The three are the cube ahead, the cube behind and the wide wall. The one behind is culled
    // from the opaque list but kept here, since its shadow may still fall into view.
    for (const DrawItem& c : q.casters) EXPECT_TRUE(c.castShadows);
}

TEST_F(RenderQueueTest, BoundsFollowScaleAndRotation) {
    // The sphere uses the largest scale axis for the whole cube, giving about 6.93, where half the
    // beam's true diagonal is about 4.06. The looser radius still encloses the beam however it is
    // turned.
    MeshRenderer* beam = AddCube("Beam", 20);
    beam->transform()->SetLocalScale({1, 1, 8});
    beam->transform()->SetEulerAngles({0, 90, 0});  // now 8 long across the view
    const DrawItem item = Build().opaque.at(0);
    EXPECT_TRUE((item.boundsCenter - Vector3(0, 0, 20)).magnitude() < 1e-4f);
    // Half the box's diagonal times its longest side.
    EXPECT_NEAR(item.boundsRadius, std::sqrt(3.0f) * 0.5f * 8, 1e-4f);
}

TEST(Material, NamesItsTwoColourPropertiesAndWarnsOnOthers) {
    Material m;
    m.SetColor("_TintColor", Color(0.5f, 0.5f, 0.5f, 0.25f));
    EXPECT_EQ(m.GetColor("_TintColor"), Color(0.5f, 0.5f, 0.5f, 0.25f));
    EXPECT_EQ(m.tintColor, Color(0.5f, 0.5f, 0.5f, 0.25f));
    m.SetColor("_Color", Color::red());
    EXPECT_EQ(m.color, Color::red());
    // Red (1, 0, 0, 1) times the tint (0.5, 0.5, 0.5, 0.25).
    EXPECT_EQ(m.DrawColor(), Color(0.5f, 0, 0, 0.25f));
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_FALSE(m.HasProperty("_EmissionColor"));

    LogCapture log;
    m.SetColor("_EmissionColor", Color::green());
    // Reading an unknown property yields white, which leaves a colour unchanged when multiplied.
    // The set and the get each warn, hence the count of two.
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::white());
    EXPECT_EQ(m.color, Color::red());
    EXPECT_EQ(log.Count(LogLevel::Warning, "_EmissionColor"), 2);
}

}  // namespace
}  // namespace strike
