#pragma once
// A small code-built scene that uses every 3D feature: lit primitive shapes under a
// directional light, fog and ambient light, a particle burst, a textured sprite, English and
// Chinese world text, and a weapon camera and a radar camera drawn over the main one, for the
// screenshot test to check pixel by pixel.
namespace strike {

class Camera;
class ParticleSystem;
class TextMesh;

struct RenderShowcase {
    Camera* mainCamera = nullptr;     // tagged "MainCamera", sky cleared
    Camera* weaponCamera = nullptr;   // depth-only clear, sees the weapon layer only
    Camera* radarCamera = nullptr;    // top-right viewport, solid background, blips only
    ParticleSystem* burst = nullptr;  // a 300 particle burst, then a steady stream
    TextMesh* englishText = nullptr;  // white, against the sky
    TextMesh* chineseText = nullptr;  // white, against the sky

    static constexpr int kWeaponLayer = 9;
    static constexpr int kRadarLayer = 10;

    // Creates the objects in the current engine's creation scene and sets RenderSettings.
    static RenderShowcase Build();
};

}  // namespace strike
