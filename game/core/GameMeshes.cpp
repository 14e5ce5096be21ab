#include "game/core/GameMeshes.h"

#include <algorithm>
#include <cmath>

#include "engine/data/AssetRegistry.h"
#include "engine/data/Mesh.h"
#include "engine/data/Primitives.h"
#include "engine/data/TileNoise.h"

namespace strike {
namespace {

constexpr float kTerrainSize = 600;
constexpr int kTerrainCells = 72;  // 8.3 m quads: smooth hills for 5k vertices

struct TerrainShape {
    const char* name;
    float flatRadius;  // metres of level ground around the middle
    float rise;        // metres over which the hills climb to full height
    float height;      // metres
    float sharpness;   // 1 rolling .. 3 steep-sided
    std::uint32_t seed;
};

float TerrainHeight(const TerrainShape& s, float x, float z) {
    const float r = std::sqrt(x * x + z * z);
    const float t = std::clamp((r - s.flatRadius) / s.rise, 0.0f, 1.0f);
    if (t <= 0) return 0;
    const float ramp = t * t * (3 - 2 * t);
    const float u = x / kTerrainSize + 0.5f, v = z / kTerrainSize + 0.5f;
    const float hills = TileFbm(u, v, 5, 4, s.seed);
    const float shaped = std::pow(hills, s.sharpness) * 2.2f;
    // Dips just past the flat edge, so the ground never steps up right at the boundary.
    return s.height * ramp * (0.35f + 0.65f * shaped);
}

}  // namespace

void AddGameMeshes(AssetRegistry& assets) {
    static const TerrainShape shapes[] = {
        {"TerrainFarm", 80, 120, 35, 1.0f, 201},
        {"TerrainBase", 75, 90, 45, 2.2f, 202},
        {"TerrainSnow", 75, 110, 55, 1.4f, 203},
        {"TerrainTown", 80, 130, 30, 1.2f, 204},
    };
    for (const TerrainShape& s : shapes)
        assets.Add<Mesh>(s.name, [s] {
            return MakeHeightfield(s.name, kTerrainSize, kTerrainCells,
                                   [&s](float x, float z) { return TerrainHeight(s, x, z); });
        });
}

}  // namespace strike
