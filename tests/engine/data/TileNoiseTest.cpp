// The noise and surface texture toolkit that texture recipes are written with.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/data/ProceduralTextures.h"
#include "engine/data/TileNoise.h"

namespace strike {
namespace {

TEST(TileNoise, WrapsAroundTheTileAndStaysInRange) {
    for (int i = 0; i < 200; ++i) {
        const float u = float(i) * 0.0371f, v = float(i) * 0.0533f;
        SCOPED_TRACE(i);
        for (const float n :
             {TileNoise(u, v, 7, 3), TileFbm(u, v, 3, 5, 9), TileNoise(u, v, 12, 2, 4)}) {
            EXPECT_GE(n, 0.0f);
            EXPECT_LE(n, 1.0f);
        }
        // One tile on, in either direction, the field repeats.
        EXPECT_NEAR(TileNoise(u + 1, v, 7, 3), TileNoise(u, v, 7, 3), 1e-4f);
        EXPECT_NEAR(TileNoise(u, v - 1, 7, 3), TileNoise(u, v, 7, 3), 1e-4f);
        EXPECT_NEAR(TileFbm(u + 1, v + 1, 3, 5, 9), TileFbm(u, v, 3, 5, 9), 1e-4f);
        EXPECT_NEAR(TileNoise(u - 1, v, 12, 2, 4), TileNoise(u, v, 12, 2, 4), 1e-4f);
        const TileCell a = TileCells(u, v, 6, 1), b = TileCells(u + 1, v - 1, 6, 1);
        EXPECT_NEAR(a.nearest, b.nearest, 1e-4f);
        EXPECT_EQ(a.id, b.id);
        EXPECT_LE(a.nearest, a.second);
    }
    // Different seeds give different fields.
    EXPECT_NE(TileNoise(0.3f, 0.6f, 5, 1), TileNoise(0.3f, 0.6f, 5, 2));
}

TEST(TileNoise, StretchedNoiseChangesSlowerAlongItsLongerCells) {
    // 16 cells across u, one across v: walking along v changes the value far less.
    float acrossU = 0, alongV = 0;
    for (int i = 0; i < 64; ++i) {
        const float t = float(i) / 64;
        acrossU +=
            std::fabs(TileNoise(t + 1.0f / 128, 0.4f, 16, 1, 5) - TileNoise(t, 0.4f, 16, 1, 5));
        alongV +=
            std::fabs(TileNoise(0.4f, t + 1.0f / 128, 16, 1, 5) - TileNoise(0.4f, t, 16, 1, 5));
    }
    EXPECT_GT(acrossU, 4 * alongV);
}

// Average colour step between neighbouring texels in a row, and across the tile's seam.
struct Steps {
    double inside = 0, seam = 0;
};
Steps RowSteps(const Texture& t) {
    Steps s;
    const auto at = [&](int x, int y, int c) {
        return double(t.rgba[static_cast<std::size_t>((y * t.width + x) * 4 + c)]);
    };
    for (int y = 0; y < t.height; ++y)
        for (int c = 0; c < 3; ++c) {
            s.seam += std::fabs(at(t.width - 1, y, c) - at(0, y, c));
            s.inside += std::fabs(at(t.width / 2, y, c) - at(t.width / 2 - 1, y, c));
        }
    return s;
}

TEST(SurfaceTexture, RecipesAreShadedByTheirReliefAndStaySeamless) {
    // Ridges across u: the slope toward the light brightens, the one away darkens.
    const SurfaceRecipe ridges = [](float u, float) {
        return SurfaceSample{Color(0.5f, 0.5f, 0.5f), 0.5f + 0.5f * std::sin(u * 8 * 6.2831853f)};
    };
    const auto flat = MakeSurfaceTexture("Flat", 64, 0, ridges);
    const auto deep = MakeSurfaceTexture("Deep", 64, 1, ridges);
    EXPECT_EQ(flat->width, 64);
    EXPECT_EQ(flat->rgba.size(), 64u * 64u * 4u);
    int brighter = 0, darker = 0;
    for (std::size_t i = 0; i < flat->rgba.size(); i += 4) {
        EXPECT_EQ(flat->rgba[i], 128);  // no relief: the albedo as it is
        brighter += deep->rgba[i] > 140;
        darker += deep->rgba[i] < 116;
        EXPECT_EQ(deep->rgba[i + 3], 255);
    }
    EXPECT_GT(brighter, 64 * 16);
    EXPECT_GT(darker, 64 * 16);
    // Shading wraps at the edges too, so the seam is no harder than any other step.
    const Steps s = RowSteps(*deep);
    EXPECT_LT(s.seam, 1.5 * s.inside + 64);

    const auto noise = MakeNoiseTexture("Clouds", 10000, 4, 3, 1);
    EXPECT_EQ(noise->width, 1024);  // clamped
    const Steps n = RowSteps(*noise);
    EXPECT_LT(n.seam, 1.5 * n.inside + 64);
}

}  // namespace
}  // namespace strike
