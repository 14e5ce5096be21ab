// The game's surface textures and mission terrains, made in code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/EngineContext.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/Mesh.h"
#include "engine/data/Texture.h"
#include "game/GameTypes.h"

namespace strike {
namespace {

const char* const kSurfaces[] = {
    "Grass",     "Dirt",    "Sand",    "Snow",        "Asphalt",      "Cobbles", "Ice",
    "Brick",     "Plaster", "Facade",  "Stone",       "Concrete",     "Wood",    "Metal",
    "RoofTiles", "Bark",    "Foliage", "PineNeedles", "SnowyNeedles", "Rock",    "Camo"};

// The assets reference is initialised from engine, so engine must stay declared before it. It is
// bound before SetUp registers the game's types, which is why assets are looked up only in the
// test bodies.
class GameWorldAssetsTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterGameTypes(); }
    EngineContext engine;
    AssetRegistry& assets = engine.GetSystem<AssetRegistry>();
};

// Weighted brightness of one pixel. The weights add up to 1, so the result stays within 0 to 255.
// Pixels take four bytes each, row by row: in a texture 256 wide, x = 3 and y = 2 give byte (2 *
// 256 + 3) * 4 = 2060. The coordinates are not range-checked, so callers must keep them inside the
// texture.
double Luma(const Texture& t, int x, int y) {
    const std::uint8_t* p = &t.rgba[static_cast<std::size_t>((y * t.width + x) * 4)];
    return 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
}

TEST_F(GameWorldAssetsTest, SurfaceTexturesHaveDetailNoClippingAndNoSeams) {
    for (const char* name : kSurfaces) {
        SCOPED_TRACE(name);
        const Asset<Texture> tex = assets.Get<Texture>(name);
        ASSERT_TRUE(tex);
        const Texture& t = *tex.get();
        EXPECT_TRUE(t.width == 256 || t.width == 128);
        EXPECT_EQ(t.width, t.height);
        double sum = 0, sumSq = 0;
        int white = 0;
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x) {
                const double l = Luma(t, x, y);
                sum += l;
                sumSq += l * l;
                white += l >= 254;
                EXPECT_EQ(t.rgba[static_cast<std::size_t>((y * t.width + x) * 4 + 3)], 255);
            }
        // A seam is a step across the tile's edge sharper than any step inside it: the
        // mortar of a brick wall may fall on the edge, but no sharper than its other joints.
        int seams = 0;
        // Here i is a row for the across check and a column for the down check, which works
        // because the texture is square.
        for (int i = 0; i < t.width; ++i) {
            double sharpestAcross = 0, sharpestDown = 0;
            for (int j = 1; j < t.width; ++j) {
                sharpestAcross =
                    std::max(sharpestAcross, std::fabs(Luma(t, j, i) - Luma(t, j - 1, i)));
                sharpestDown = std::max(sharpestDown, std::fabs(Luma(t, i, j) - Luma(t, i, j - 1)));
            }
            // The margin of 6 is in brightness levels: if the sharpest step inside a row is 10, a
            // step of up to 16 across the edge is accepted.
            seams += std::fabs(Luma(t, t.width - 1, i) - Luma(t, 0, i)) > sharpestAcross + 6;
            seams += std::fabs(Luma(t, i, t.height - 1) - Luma(t, i, 0)) > sharpestDown + 6;
        }
        const double n = double(t.width * t.height), mean = sum / n;
        // Standard deviation, as the root of the mean square less the squared mean. A texture half
        // 100 and half 110 has mean 105 and 11050 - 11025 = 25, so a deviation of 5, which passes.
        EXPECT_GT(std::sqrt(sumSq / n - mean * mean), 4.0);  // not a flat colour
        EXPECT_GT(mean, 20.0);
        // Integer division: at 256 by 256 the limit is 655 pixels.
        EXPECT_LT(white, t.width * t.height / 100);  // never blown out
        // Rows and columns share this count. For a width of 256 the limit is 12, so at most 11 of
        // the 512 edge steps may stand out.
        EXPECT_LT(seams, t.width / 20) << "the tile shows its edge";
    }
}

TEST_F(GameWorldAssetsTest, TerrainsAreFlatWhereThePlayersFightAndHillsAroundIt) {
    for (const char* name : {"TerrainFarm", "TerrainBase", "TerrainSnow", "TerrainTown"}) {
        SCOPED_TRACE(name);
        const Asset<Mesh> mesh = assets.Get<Mesh>(name);
        ASSERT_TRUE(mesh);
        const Mesh& m = *mesh.get();
        EXPECT_NEAR(m.boundsMax.x - m.boundsMin.x, 600, 1e-2f);
        float inner = 0, outer = 0;
        for (const Vector3& v : m.vertices) {
            const float r = std::sqrt(v.x * v.x + v.z * v.z);
            // The absolute height catches dips as well as bumps, whereas the outer ring keeps the
            // signed height so that only rising ground counts. Distance is measured flat from the
            // origin, and the slope between 72 and 250 is left free.
            if (r < 72) inner = std::max(inner, std::fabs(v.y));
            if (r > 250) outer = std::max(outer, v.y);
        }
        EXPECT_EQ(inner, 0.0f);   // the playable ground is level
        EXPECT_GT(outer, 20.0f);  // a skyline all round
        EXPECT_GT(m.boundsMin.y, -0.01f);
    }
}

}  // namespace
}  // namespace strike
