/*
 * Builds the fixed scene that the screenshot test measures. Small helpers create a checker
 * texture, shapes, texts and cameras; Build sets the fog and ambient light, places everything and
 * hands back plain pointers to the objects the test needs. Layers divide the work between three
 * cameras: the main one skips the weapon and radar layers, and the other two each see just one of
 * them. Positions and colours are repeated as expected values in the test, so a change here
 * usually needs one there.
 */
#include "tests/engine/render/RenderShowcase.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/data/Primitives.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace strike {
namespace {

// Fills a square RGBA texture, four bytes a pixel, with squares 8 pixels wide. A size of 64 gives
// 8 by 8 squares.
std::shared_ptr<Texture> Checker(int size, Color a, Color b) {
    auto tex = std::make_shared<Texture>();
    tex->name = "Checker";
    tex->width = tex->height = size;
    tex->rgba.resize(static_cast<std::size_t>(size * size * 4));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Integer division picks the square: x = 9, y = 0 gives 1 + 0, odd, so b; x = 9, y = 9
            // gives 1 + 1, even, so a.
            const Color& c = ((x / 8 + y / 8) % 2 == 0) ? a : b;
            std::uint8_t* p = &tex->rgba[static_cast<std::size_t>((y * size + x) * 4)];
            // Channels must lie between 0 and 1 to fit a byte. The cast drops the fraction, so
            // 0.85 becomes 216.
            p[0] = static_cast<std::uint8_t>(c.r * 255);
            p[1] = static_cast<std::uint8_t>(c.g * 255);
            p[2] = static_cast<std::uint8_t>(c.b * 255);
            p[3] = static_cast<std::uint8_t>(c.a * 255);
        }
    return tex;
}

// The mesh must not be null, because its name is read for the asset. Several shapes may share one
// mesh; the colour goes into each renderer's own material.
MeshRenderer* Shape(const char* name, std::shared_ptr<Mesh> mesh, Vector3 position, Color color,
                    Vector3 euler = {}, Vector3 scale = Vector3::one()) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    go->transform()->SetLocalScale(scale);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = Asset<Mesh>(mesh, mesh->name);
    r->material.color = color;
    return r;
}

// The text is centred on its position, and the screenshot test relies on that when it searches for
// glyphs around the same point.
TextMesh* Text(const char* name, const char* text, Vector3 position) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* t = go->AddComponent<TextMesh>();
    t->text = text;
    t->fontSize = 20;
    t->characterSize = 0.35f;
    t->anchor = TextAnchor::MiddleCenter;
    return t;
}

Camera* AddCamera(const char* name, Vector3 position, Vector3 euler) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    return go->AddComponent<Camera>();
}

}  // namespace

RenderShowcase RenderShowcase::Build() {
    RenderShowcase s;
    RenderSettings::SetAmbientLight(Color(0.35f, 0.36f, 0.42f));
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor(Color(0.7f, 0.76f, 0.82f));
    RenderSettings::SetFogStartDistance(6);
    // The last distant block stands at z = 42, about 48 from the main camera at z = -6. That is
    // past this end distance, so it takes on the full fog colour.
    RenderSettings::SetFogEndDistance(45);

    GameObject* sun = GameObject::Create("Sun");
    // Points the light down, to the left and away from the main camera, so faces turned up, right
    // and toward the eye are the bright ones.
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->color = Color(1, 0.96f, 0.88f);

    const std::shared_ptr<Mesh> cube = MakeCube();
    Shape("Ground", MakePlane(), {0, 0, 10}, Color(0.45f, 0.55f, 0.4f), {}, {4, 1, 4});
    Shape("Crate", cube, {-2.2f, 0.5f, 0}, Color(0.85f, 0.25f, 0.2f), {0, 30, 0});
    Shape("Ball", MakeSphere(), {0, 0.6f, 1}, Color(0.25f, 0.45f, 0.9f), {}, {1.2f, 1.2f, 1.2f});
    Shape("Pill", MakeCapsule(), {2.2f, 1, 0.5f}, Color(0.95f, 0.8f, 0.2f));
    Shape("Drum", MakeCylinder(), {4.5f, 1, 4}, Color(0.9f, 0.55f, 0.25f));
    // Far off, so the fog shows.
    for (int i = 0; i < 4; ++i)
        Shape("Distant", cube, {-6.0f + 4.0f * float(i), 1.5f, 18.0f + 8.0f * float(i)},
              Color(0.6f, 0.6f, 0.65f), {0, 15.0f * float(i), 0}, {2, 3, 2});

    GameObject* burst = GameObject::Create("Burst");
    burst->transform()->SetPosition({-0.8f, 1.6f, -1.5f});
    s.burst = burst->AddComponent<ParticleSystem>();
    s.burst->emission.rateOverTime = 150;  // keeps about 300 alive after the first burst
    s.burst->shape = {ParticleShapeType::Sphere, 0, 0.15f};
    s.burst->startSpeed = 2.5f;
    s.burst->startSize = 0.12f;
    s.burst->startLifetime = 2;
    s.burst->gravityModifier = 0.1f;
    s.burst->startColor = Color(1, 0.65f, 0.1f, 1);
    // Alpha falls to zero, so sparks fade out instead of vanishing at the end of their life.
    s.burst->endColor = Color(0.8f, 0.1f, 0, 0);
    s.burst->colorOverLifetime = true;
    // Comes after all the burst's settings, so the first particles already use them.
    s.burst->Emit(300);
    s.burst->Simulate(0.3f);  // shown a moment after the blast, spread out

    GameObject* sign = GameObject::Create("Sign");
    sign->transform()->SetPosition({1.3f, 1.9f, -2.2f});
    sign->transform()->SetEulerAngles({0, 15, 0});
    auto* sprite = sign->AddComponent<SpriteRenderer>();
    sprite->sprite =
        Asset<Texture>(Checker(64, Color(1, 0.85f, 0.1f), Color(0.1f, 0.1f, 0.1f)), "Checker");
    sprite->size = Vector2(0.8f, 0.8f);

    s.englishText = Text("Title", "Strikepoint", {-1.6f, 3.3f, 0});
    s.chineseText = Text("Caption", "任务开始", {1.8f, 3.3f, 0});

    s.mainCamera = AddCamera("Main Camera", {0, 1.8f, -6}, {8, 0, 0});
    s.mainCamera->gameObject()->tag = "MainCamera";
    // Every layer except the weapon's and the radar's. Without this the gun and the blips would
    // also show up in the main view.
    s.mainCamera->cullingMask = LayerMask(~(1u << kWeaponLayer | 1u << kRadarLayer));

    // The weapon: drawn by its own camera over the world, never cut by walls.
    Camera* weaponCam = AddCamera("Weapon Camera", {0, 1.8f, -6}, {8, 0, 0});
    // Cameras with a higher depth draw later, so the weapon goes over the world and the radar, at
    // 2, over both.
    weaponCam->depth = 1;
    weaponCam->fieldOfView = 40;
    // Clearing depth alone keeps the world's picture but forgets its distances, so nearby geometry
    // cannot hide the gun.
    weaponCam->clearFlags = CameraClearFlags::Depth;
    weaponCam->cullingMask = LayerMask(1u << kWeaponLayer);
    s.weaponCamera = weaponCam;
    // The offset is in camera space: 0.25 right, 0.2 down and 0.8 ahead. It is turned into a world
    // position once, after the camera has been posed, and the gun is not parented to the camera,
    // so moving the camera later would leave the gun behind.
    MeshRenderer* gun =
        Shape("Gun", cube, weaponCam->transform()->TransformPoint({0.25f, -0.2f, 0.8f}),
              Color(0.2f, 0.2f, 0.22f), {8, -6, 0}, {0.06f, 0.08f, 0.35f});
    gun->gameObject()->layer = kWeaponLayer;

    // The radar: a top-down view in the corner that sees only the blips over each shape.
    Camera* radar = AddCamera("Radar Camera", {0, 20, 2}, {90, 0, 0});
    radar->depth = 2;
    // Fractions of the screen measured from the bottom left. The right edge ends at 0.98 and the
    // top at 0.97, leaving a thin margin in the corner.
    radar->rect = Rect(0.78f, 0.7f, 0.2f, 0.27f);
    radar->clearFlags = CameraClearFlags::SolidColor;
    radar->backgroundColor = Color(0.05f, 0.12f, 0.08f);
    radar->cullingMask = LayerMask(1u << kRadarLayer);
    s.radarCamera = radar;
    const std::shared_ptr<Mesh> blip = MakeSphere(12);
    // The x and z values repeat those of the crate, ball, pill and drum by hand, so moving one of
    // those shapes means moving its blip too.
    for (const Vector3& at :
         {Vector3(-2.2f, 2, 0), Vector3(0, 2, 1), Vector3(2.2f, 2, 0.5f), Vector3(4.5f, 2, 4)}) {
        MeshRenderer* dot = Shape("Blip", blip, at, Color(1, 0.2f, 0.15f), {}, {1.5f, 1.5f, 1.5f});
        // Unlit, so the blips keep one flat colour whatever the sun does.
        dot->material.lit = false;
        dot->gameObject()->layer = kRadarLayer;
    }
    return s;
}

}  // namespace strike
