#pragma once
// Noise that wraps around the unit square, the raw material of texture recipes: whatever a
// recipe builds from it tiles with no seam. Coordinates u, v run over [0, 1) per tile (values
// outside wrap); `period` is how many noise cells span a tile, `seed` picks a different field.
#include <cstdint>

namespace strike {

// Smooth value noise in [0, 1]; with two periods, cells are stretched (grain, bark).
float TileNoise(float u, float v, int period, std::uint32_t seed);
float TileNoise(float u, float v, int periodU, int periodV, std::uint32_t seed);

// `octaves` layers of TileNoise, each twice as fine and half as strong, in [0, 1].
float TileFbm(float u, float v, int period, int octaves, std::uint32_t seed);
float TileFbm(float u, float v, int periodU, int periodV, int octaves, std::uint32_t seed);

// The cells of `period` x `period` jittered points (one per grid cell): the distances, in
// cell widths, to the nearest and second-nearest point, and a random number in [0, 1) that
// names the nearest point's cell (for a colour per stone or per patch).
struct TileCell {
    float nearest = 0;
    float second = 0;
    float id = 0;
};
TileCell TileCells(float u, float v, int period, std::uint32_t seed);

// A hash of integer coordinates in [0, 1), for per-brick or per-plank variation.
float TileHash(int x, int y, std::uint32_t seed);

}  // namespace strike
