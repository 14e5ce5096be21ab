#pragma once
// Textures drawn in code for the asset registry. Rows run top to bottom (the Texture
// convention); icons are antialiased by 4 x 4 supersampling.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/data/Texture.h"

namespace strike {

enum class GradientKind {
    Vertical,    // `from` at the top row, `to` at the bottom
    Horizontal,  // `from` at the left, `to` at the right
    Radial,      // `from` at the centre, `to` at the middle of each edge and beyond
};

enum class IconShape { Circle, Ring, Crosshair, Arrow, Heart, Star, RoundedRect, Coin };

// 4 x 4 of one colour.
std::shared_ptr<Texture> MakeSolidTexture(std::string name, const Color& color);
// 64 x 64.
std::shared_ptr<Texture> MakeGradientTexture(std::string name, GradientKind kind, const Color& from,
                                             const Color& to);
// 64 x 64: white on clear so a tint colours it, except the gold Coin. The arrow points up.
std::shared_ptr<Texture> MakeIconTexture(std::string name, IconShape shape);

// Grey tiling noise (TileFbm), opaque: `size` texels square, `period` cells, `octaves`.
std::shared_ptr<Texture> MakeNoiseTexture(std::string name, int size, int period, int octaves,
                                          std::uint32_t seed);

// What a surface recipe says about one point of a tile (u, v in [0, 1), v down): its colour
// and its height (0 deep .. 1 high: mortar low, bricks high).
struct SurfaceSample {
    Color albedo;
    float height = 0;
};
using SurfaceRecipe = std::function<SurfaceSample(float u, float v)>;

// A tiling material texture, `size` texels square (4..1024). Its height field is shaded as if
// lit from the top left, `relief` strong (0 flat, 1 deep grooves), so surfaces keep some
// depth under flat light; the recipe must tile for the result to.
std::shared_ptr<Texture> MakeSurfaceTexture(std::string name, int size, float relief,
                                            const SurfaceRecipe& recipe);

}  // namespace strike
