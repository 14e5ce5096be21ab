/*
 * Fills an asset registry with the game's surface textures, all computed from noise and
 * arithmetic. AddGameTextures walks a table of recipes and registers a closure for each, which
 * hands the recipe's sampler to MakeSurfaceTexture. A sampler maps a point (u, v) of the tile to a
 * colour and a height, and keeps no state. The usual path is that noise or a block grid gives raw
 * values, Smoothstep turns them into masks, Mix and Shade apply those to the colour, and the same
 * masks build the height so relief lines up with colour. Waves that cross the whole tile have
 * whole counts, so opposite edges meet.
 */
#include "game/core/GameTextures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/ProceduralTextures.h"
#include "engine/data/TileNoise.h"

namespace strike {
namespace {

// Sand and Asphalt ask for noise with 128 cells across, which leaves two texels per cell at this
// size.
constexpr int kSize = 256;
constexpr int kSmall = 128;

Color Mix(const Color& a, const Color& b, float t) {
    return Color::Lerp(a, b, t);
}

// Scales red, green and blue but keeps alpha. Nothing clamps here, and factors above 1 do occur:
// Grass uses 0.85 + 0.3 = 1.15 where blades is 1.
Color Shade(const Color& c, float f) {
    return Color(c.r * f, c.g * f, c.b * f, c.a);
}

// Runs from 0 at e0 to 1 at e1. e0 may be the larger, which gives a falling ramp: Smoothstep(0.5,
// 0.15, x) is 0 from x = 0.5 up, 0.5 at x = 0.325 and 1 from 0.15 down. The two edges must differ,
// as their difference is the divisor.
float Smoothstep(float e0, float e1, float x) {
    const float t = Mathf::Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Rows of blocks: `rows` courses, `columns` blocks each, every other course shifted by half
// a block. Gives the block's grid position and the distance to its nearest edge, both in
// units of the block's height.
struct Course {
    int row = 0, column = 0;
    float edge = 0;
};
// For the courses to meet at the tile's top and bottom, rows * shiftPerRow has to be a whole
// number of blocks, as with Brick's 12 * 0.5 = 6.
Course Blocks(float u, float v, int columns, int rows, float shiftPerRow = 0.5f) {
    Course c;
    const float y = v * float(rows);
    c.row = int(std::floor(y));
    const float x = u * float(columns) + shiftPerRow * float(c.row);
    // Wrapping gives a block cut by the tile's side the same column at both ends, hence one hash
    // and one colour. In Brick's row 1, u = 0 gives x = 0.5 and column 0, while u near 1 gives x
    // near 4.5, and 4 % 4 is 0 again. Adding columns before the second % keeps a negative
    // remainder in range.
    c.column = ((int(std::floor(x)) % columns) + columns) % columns;
    const float fx = x - std::floor(x), fy = y - std::floor(y);
    const float aspect = float(rows) / float(columns);  // block width in block heights
    // Scaling fx by the aspect makes upright and level joints equally thick. A brick is 12 / 4 = 3
    // heights wide, so fx = 0.04 counts as 0.12.
    c.edge = std::min(std::min(fx, 1 - fx) * aspect, std::min(fy, 1 - fy));
    return c;
}

SurfaceSample Grass(float u, float v) {
    const float patches = TileFbm(u, v, 4, 4, 11);
    const float blades = TileNoise(u, v, 96, 12) * 0.6f + TileNoise(u, v, 48, 13) * 0.4f;
    const Color lush(0.27f, 0.45f, 0.16f), dry(0.52f, 0.55f, 0.25f), deep(0.17f, 0.32f, 0.1f);
    Color c = Mix(lush, dry, Smoothstep(0.55f, 0.8f, patches));
    // A falling ramp: the low spots between blades take up to 70% of the deep green, and blades of
    // 0.5 or more take none.
    c = Mix(c, deep, Smoothstep(0.5f, 0.15f, blades) * 0.7f);
    c = Shade(c, 0.85f + 0.3f * blades);
    return {c, blades * 0.6f + patches * 0.4f};
}

SurfaceSample Dirt(float u, float v) {
    const float body = TileFbm(u, v, 6, 5, 21);
    const TileCell pebble = TileCells(u, v, 28, 22);
    const Color earth(0.42f, 0.32f, 0.22f), dark(0.3f, 0.22f, 0.15f), pale(0.55f, 0.46f, 0.34f);
    Color c = Mix(dark, earth, body);
    // The second factor drops cells by id, so pebbles lie scattered: an id up to 0.45 shows no
    // stone, 0.575 half strength, 0.7 and over full strength.
    const float stone =
        Smoothstep(0.3f, 0.18f, pebble.nearest) * Smoothstep(0.45f, 0.7f, pebble.id);
    c = Mix(c, Shade(pale, 0.85f + 0.3f * pebble.id), stone * 0.8f);
    return {c, body * 0.5f + stone * 0.5f};
}

// The ripple makes 14 whole waves over v, so its phase matches at both ends of the tile. The noise
// in body moves a crest by up to one and a half waves where it reaches 1.
SurfaceSample Sand(float u, float v) {
    const float body = TileFbm(u, v, 5, 4, 31);
    const float grain = TileNoise(u, v, 128, 32);
    // Wind ripples: waves across v, bent by the noise.
    const float ripple = 0.5f + 0.5f * std::sin((v * 14 + body * 1.5f) * 2 * Mathf::PI);
    const Color light(0.82f, 0.72f, 0.52f), shadow(0.68f, 0.56f, 0.38f);
    const Color c = Shade(Mix(shadow, light, 0.4f * body + 0.6f * ripple), 0.92f + 0.12f * grain);
    return {c, ripple * 0.7f + grain * 0.3f};
}

SurfaceSample Snow(float u, float v) {
    const float drift = TileFbm(u, v, 4, 5, 41);
    const float crust = TileNoise(u, v, 64, 42);
    const Color lit(0.92f, 0.94f, 0.97f), blue(0.74f, 0.8f, 0.9f);
    Color c = Mix(blue, lit, Smoothstep(0.25f, 0.75f, drift));
    c = Shade(c, 0.96f + 0.05f * crust);
    return {c, drift * 0.8f + crust * 0.2f};
}

SurfaceSample Asphalt(float u, float v) {
    const float body = TileFbm(u, v, 8, 4, 51);
    const float grit = TileNoise(u, v, 128, 52);
    const TileCell cracks = TileCells(u, v, 3, 53);
    // The two distances are equal on the border between cells, so the first factor draws thin
    // lines there. The second erases them wherever the slow noise is below 0.5, which breaks the
    // net into separate cracks.
    const float crack = Smoothstep(0.04f, 0.0f, cracks.second - cracks.nearest) *
                        Smoothstep(0.5f, 0.7f, TileNoise(u, v, 5, 54));
    const Color base(0.22f, 0.22f, 0.23f);
    Color c = Shade(base, 0.8f + 0.3f * body + 0.25f * (grit - 0.5f));
    c = Mix(c, Color(0.1f, 0.1f, 0.1f), crack);
    return {c, 0.6f - crack * 0.6f + grit * 0.2f};
}

SurfaceSample Cobbles(float u, float v) {
    const TileCell stone = TileCells(u, v, 8, 61);
    const float gap = stone.second - stone.nearest;
    // Zero on the border between stones and 1 from a gap of 0.2 inwards. It serves both the colour
    // and the height, so the joints are dark and sunk together.
    const float top = Smoothstep(0.04f, 0.2f, gap);
    const float grain = TileFbm(u, v, 32, 3, 62);
    const Color grey(0.5f, 0.48f, 0.45f), warm(0.58f, 0.52f, 0.44f), joint(0.2f, 0.19f, 0.17f);
    Color c = Shade(Mix(grey, warm, stone.id), 0.8f + 0.3f * grain);
    c = Mix(joint, c, top);
    return {c, top * (0.8f + 0.2f * grain)};
}

SurfaceSample Ice(float u, float v) {
    const float cloud = TileFbm(u, v, 3, 5, 71);
    const TileCell cracks = TileCells(u, v, 5, 72);
    const float crack = Smoothstep(0.025f, 0.0f, cracks.second - cracks.nearest);
    const Color deep(0.48f, 0.62f, 0.72f), frost(0.8f, 0.88f, 0.93f);
    Color c = Mix(deep, frost, Smoothstep(0.35f, 0.8f, cloud));
    c = Mix(c, Color(0.92f, 0.96f, 1.0f), crack * 0.8f);
    // The cracks are left out of the height, so they show as pale lines without relief.
    return {c, cloud * 0.3f};
}

SurfaceSample Brick(float u, float v) {
    const Course b = Blocks(u, v, 4, 12);
    const float hue = TileHash(b.column, b.row, 81);
    const float grain = TileNoise(u, v, 64, 82);
    const Color red(0.56f, 0.24f, 0.16f), brown(0.45f, 0.25f, 0.18f), orange(0.66f, 0.36f, 0.22f);
    // Each half of the hue range is stretched to a full blend: 0.25 is halfway from red to brown,
    // 0.75 halfway from red to orange. The jump from brown back to red at 0.5 never shows inside a
    // brick, because hue is constant across it.
    Color c = hue < 0.5f ? Mix(red, brown, hue * 2) : Mix(red, orange, hue * 2 - 1);
    c = Shade(c, 0.85f + 0.25f * grain);
    const float mortar = Smoothstep(0.06f, 0.14f, b.edge);
    c = Mix(Color(0.62f, 0.6f, 0.56f), c, mortar);
    return {c, mortar * (0.9f + 0.1f * grain)};
}

SurfaceSample Plaster(float u, float v) {
    const float stains = TileFbm(u, v, 3, 5, 91);
    const float grain = TileNoise(u, v, 96, 92);
    // Near white, so a material colour tints it ochre, pink or cream.
    Color c = Shade(Color(0.92f, 0.9f, 0.86f), 0.72f + 0.3f * stains + 0.06f * grain);
    // Patches where it has fallen off show the brick under it.
    const float bare = Smoothstep(0.78f, 0.82f, TileFbm(u, v, 4, 3, 93));
    c = Mix(c, Color(0.6f, 0.38f, 0.28f), bare * 0.8f);
    // Bare patches lose the 0.5 base, so they lie lower than the plaster around them.
    return {c, (1 - bare) * 0.5f + grain * 0.1f};
}

// Five courses shifted by 0.4 add up to two whole blocks, so the bond closes over the tile.
// Changing either number alone can break that.
SurfaceSample Stone(float u, float v) {
    // Cut blocks in courses, each shifted by two fifths of a block.
    const Course b = Blocks(u, v, 3, 5, 0.4f);
    const float hue = TileHash(b.column, b.row, 101);
    const float grain = TileFbm(u, v, 16, 4, 102);
    const Color sand(0.7f, 0.64f, 0.52f), grey(0.58f, 0.56f, 0.52f);
    Color c = Shade(Mix(sand, grey, hue), 0.78f + 0.35f * grain);
    const float joint = Smoothstep(0.04f, 0.1f, b.edge);
    c = Mix(Color(0.35f, 0.32f, 0.28f), c, joint);
    return {c, joint * (0.7f + 0.3f * grain)};
}

SurfaceSample Facade(float u, float v) {
    // One window per tile, a storey high: plaster round a dark pane with shutters on both
    // sides and a stone sill, so any wall laid with it in storeys gets rows of windows.
    SurfaceSample wall = Plaster(u, v);
    const float x = std::fabs(u - 0.5f), y = v - 0.5f;
    const bool pane = x < 0.15f && y > -0.22f && y < 0.22f;
    // Starts at the x where the pane stops, so the two never overlap, and the sill starts at the y
    // where both end. The order of the branches below therefore doesn't matter.
    const bool shutter = x >= 0.15f && x < 0.29f && y > -0.22f && y < 0.22f;
    const bool sill = x < 0.2f && y >= 0.22f && y < 0.26f;
    if (pane) {
        const bool bar = std::fabs(u - 0.5f) < 0.008f || std::fabs(y) < 0.008f;
        // y grows downwards, the sill being at positive y, so the glass goes from a factor of
        // 1.032 at its top to 0.9 at its foot.
        wall.albedo = bar ? Color(0.85f, 0.83f, 0.78f)
                          : Shade(Color(0.1f, 0.12f, 0.14f), 0.9f + 0.3f * (0.22f - y));
        wall.height = 0.1f;
    } else if (shutter) {
        // 90 waves per tile, or about 40 slats over the shutter's 0.44 of height.
        const float slat = 0.5f + 0.5f * std::sin(v * 180 * Mathf::PI);
        wall.albedo = Shade(Color(0.24f, 0.36f, 0.26f), 0.8f + 0.2f * slat);
        wall.height = 0.6f + 0.1f * slat;
    } else if (sill) {
        wall.albedo = Color(0.8f, 0.78f, 0.72f);
        wall.height = 0.9f;
    }
    return wall;
}

SurfaceSample Concrete(float u, float v) {
    const float body = TileFbm(u, v, 4, 5, 111);
    const float pores = Smoothstep(0.16f, 0.08f, TileNoise(u, v, 80, 112));
    // Formwork panels: a seam every half tile, and rain streaks running down.
    const float seam = std::min(std::fabs(std::fmod(u * 2, 1.0f) - 0.5f),
                                std::fabs(std::fmod(v * 2, 1.0f) - 0.5f));
    const float joint = Smoothstep(0.5f, 0.48f, 0.5f - seam);
    // 24 cells across u but 2 along v stretch the noise into long vertical streaks.
    const float streak = TileNoise(u, v, 24, 2, 113);
    Color c = Shade(Color(0.62f, 0.61f, 0.58f), 0.82f + 0.2f * body - 0.12f * streak);
    c = Shade(c, 1 - 0.15f * pores - 0.3f * joint);
    return {c, 0.6f - 0.4f * joint - 0.2f * pores};
}

SurfaceSample Wood(float u, float v) {
    // Planks across u, each with its own tone and grain running along it.
    const int planks = 6;
    const float x = u * planks;
    const int plank = int(std::floor(x));
    const float fx = x - float(plank);
    const float tone = TileHash(plank, 0, 121);
    const float grain = TileNoise(u, v, 48, 6, 122);
    // The phase restarts with fx in each plank, so the rings don't carry over from one board to
    // the next. The dark gap below covers the break.
    const float rings = 0.5f + 0.5f * std::sin((fx * 9 + grain * 4) * Mathf::PI);
    const Color light(0.58f, 0.42f, 0.26f), dark(0.38f, 0.26f, 0.15f);
    Color c = Mix(dark, light, 0.3f + 0.5f * tone + 0.2f * rings);
    const float gap = Smoothstep(0.0f, 0.05f, std::min(fx, 1 - fx));
    c = Shade(c, 0.45f + 0.55f * gap);
    return {c, gap * (0.85f + 0.15f * rings)};
}

SurfaceSample Metal(float u, float v) {
    // Corrugated sheet: ridges across u, paint with rust blooming where it wears.
    const float ridge = 0.5f + 0.5f * std::cos(u * 16 * 2 * Mathf::PI);
    const float rust = Smoothstep(0.62f, 0.78f, TileFbm(u, v, 5, 4, 131));
    const float scratches = TileNoise(u, v, 32, 64, 132);
    Color c = Shade(Color(0.6f, 0.62f, 0.6f), 0.75f + 0.35f * ridge + 0.08f * scratches);
    c = Mix(c, Color(0.45f, 0.26f, 0.14f), rust * 0.85f);
    // Height follows the ridges alone; rust and scratches change only the colour.
    return {c, ridge};
}

SurfaceSample RoofTiles(float u, float v) {
    // Curved clay tiles in rows: each row's tiles bulge across u and overlap the row below.
    const Course t = Blocks(u, v, 8, 8, 0.5f);
    // Repeats the arithmetic in Blocks, which returns only the nearest edge and not the position
    // inside the tile. The 8 and the 0.5 here must match the arguments passed above, or the bulges
    // drift away from the tiles' hues.
    const float x = u * 8 + 0.5f * float(t.row);
    const float bulge = std::sin((x - std::floor(x)) * Mathf::PI);
    const float y = v * 8 - float(t.row);
    const float hue = TileHash(t.column, t.row, 141);
    const Color clay(0.68f, 0.34f, 0.2f), burnt(0.52f, 0.26f, 0.16f);
    Color c = Shade(Mix(clay, burnt, hue), 0.65f + 0.35f * bulge);
    c = Shade(c, 0.75f + 0.25f * y);  // each row darkens under the one above
    return {c, bulge * 0.7f + y * 0.3f};
}

SurfaceSample Bark(float u, float v) {
    // Ten cells across u and one along v draw the noise out into furrows that run up the trunk.
    const float furrows = TileFbm(u, v, 10, 1, 4, 151);
    const float ridge = Smoothstep(0.35f, 0.65f, furrows);
    const Color c = Shade(Mix(Color(0.2f, 0.14f, 0.1f), Color(0.42f, 0.32f, 0.24f), ridge),
                          0.9f + 0.2f * TileNoise(u, v, 32, 152));
    return {c, ridge};
}

// Uses seed and seed + 1, so a caller's other noise should start at seed + 2, as SnowyNeedles does
// with 165 and 167.
SurfaceSample Leaves(float u, float v, const Color& dark, const Color& light, std::uint32_t seed) {
    const TileCell leaf = TileCells(u, v, 16, seed);
    const float clump = TileFbm(u, v, 4, 3, seed + 1);
    const float shade = Smoothstep(0.0f, 0.6f, leaf.second - leaf.nearest);
    Color c = Mix(dark, light, 0.35f * leaf.id + 0.4f * clump + 0.25f * shade);
    c = Shade(c, 0.7f + 0.4f * shade);
    return {c, shade * 0.6f + clump * 0.4f};
}

// Takes the same colours and seed as the PineNeedles recipe, so the needles under the snow are the
// same pattern. Change both together to keep them matched.
SurfaceSample SnowyNeedles(float u, float v) {
    SurfaceSample needles =
        Leaves(u, v, Color(0.07f, 0.18f, 0.11f), Color(0.2f, 0.34f, 0.22f), 165);
    const float snow = Smoothstep(0.5f, 0.62f, TileFbm(u, v, 6, 3, 167));
    needles.albedo = Mix(needles.albedo, Color(0.88f, 0.91f, 0.95f), snow);
    // Blends the height towards 1 with the same mask as the colour, so full snow is flat and
    // covers the needles' relief.
    needles.height = needles.height * (1 - snow) + snow;
    return needles;
}

SurfaceSample Rock(float u, float v) {
    const float body = TileFbm(u, v, 4, 6, 171);
    const TileCell facets = TileCells(u, v, 6, 172);
    const float edge = Smoothstep(0.0f, 0.12f, facets.second - facets.nearest);
    Color c = Shade(Mix(Color(0.42f, 0.4f, 0.37f), Color(0.62f, 0.6f, 0.56f), body),
                    0.8f + 0.2f * facets.id);
    c = Shade(c, 0.75f + 0.25f * edge);
    return {c, body * 0.6f + edge * 0.4f};
}

SurfaceSample Camo(float u, float v) {
    // Woodland pattern: three layers of blobs over a khaki ground.
    const Color khaki(0.5f, 0.47f, 0.33f), green(0.27f, 0.33f, 0.18f), brown(0.35f, 0.25f, 0.16f),
        black(0.12f, 0.12f, 0.1f);
    Color c = khaki;
    // Later layers overwrite earlier ones, so black lies over brown and brown over green. The
    // thresholds rise with the order, 0.52, 0.58, 0.63.
    if (TileFbm(u, v, 4, 3, 181) > 0.52f) c = green;
    if (TileFbm(u, v, 5, 3, 182) > 0.58f) c = brown;
    if (TileFbm(u, v, 6, 3, 183) > 0.63f) c = black;
    // The product of the sines lies in -1..1, so weave stays in 0..1. 128 half waves per tile make
    // each one texel wide in a kSmall image.
    const float weave = 0.5f + 0.5f * std::sin(u * 128 * Mathf::PI) * std::sin(v * 128 * Mathf::PI);
    return {Shade(c, 0.92f + 0.1f * weave), weave * 0.2f};
}

struct TextureRecipe {
    const char* name;
    int size;
    float relief;
    // A plain function pointer, so a lambda in the table can't capture anything.
    SurfaceSample (*sample)(float, float);
};

}  // namespace

void AddGameTextures(AssetRegistry& assets) {
    static const TextureRecipe recipes[] = {
        {"Grass", kSize, 0.25f, Grass},
        {"Dirt", kSize, 0.35f, Dirt},
        {"Sand", kSize, 0.2f, Sand},
        {"Snow", kSize, 0.15f, Snow},
        {"Asphalt", kSize, 0.2f, Asphalt},
        {"Cobbles", kSize, 0.5f, Cobbles},
        {"Ice", kSize, 0.1f, Ice},
        {"Brick", kSize, 0.5f, Brick},
        {"Plaster", kSize, 0.3f, Plaster},
        {"Stone", kSize, 0.45f, Stone},
        {"Concrete", kSize, 0.3f, Concrete},
        {"Wood", kSize, 0.4f, Wood},
        {"Metal", kSize, 0.3f, Metal},
        {"RoofTiles", kSize, 0.4f, RoofTiles},
        {"Bark", kSmall, 0.5f, Bark},
        {"Foliage", kSmall, 0.4f,
         [](float u, float v) {
             // Leaves takes colours and a seed as well, so a wrapper fixes them to fit the
             // recipe's two-argument signature.
             return Leaves(u, v, Color(0.13f, 0.26f, 0.09f), Color(0.36f, 0.52f, 0.2f), 161);
         }},
        {"PineNeedles", kSmall, 0.4f,
         [](float u, float v) {
             return Leaves(u, v, Color(0.07f, 0.18f, 0.11f), Color(0.2f, 0.34f, 0.22f), 165);
         }},
        {"SnowyNeedles", kSmall, 0.4f, SnowyNeedles},
        {"Facade", kSize, 0.3f, Facade},
        {"Rock", kSize, 0.4f, Rock},
        {"Camo", kSmall, 0.2f, Camo},
    };
    // The closure copies the recipe, so it holds no reference to the loop variable and can run
    // after this function has returned. The copied name still points to a string literal, which
    // lasts as long as the program.
    for (const TextureRecipe& r : recipes)
        assets.Add<Texture>(r.name,
                            [r] { return MakeSurfaceTexture(r.name, r.size, r.relief, r.sample); });
}

}  // namespace strike
