#pragma once
// Textures drawn in code for the asset registry. Rows run top to bottom (the Texture
// convention); icons are antialiased by 4 x 4 supersampling.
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

}  // namespace strike
