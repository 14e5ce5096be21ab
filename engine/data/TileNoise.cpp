/*
 * Computes repeatable noise from hashed grid points, with no stored state. Coordinates are scaled
 * to grid cells, and grid indices are wrapped by the period before hashing, so opposite edges of a
 * tile use the same values. TileNoise blends four corner hashes, TileFbm sums layers of it, and
 * TileCells measures distances to jittered points.
 */
#include "engine/data/TileNoise.h"

#include <algorithm>
#include <cmath>

namespace strike {
namespace {

// The remainder takes the sign of i, so negatives need a shift: -1 with period 8 becomes 7. The
// period must be positive.
int Wrap(int i, int period) {
    const int m = i % period;
    return m < 0 ? m + period : m;
}

// The slope is zero at 0 and 1, so neighbouring cells join without a crease.
float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float TileHash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The top 24 bits fit a float exactly, which keeps the result below 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

float TileNoise(float u, float v, int period, std::uint32_t seed) {
    return TileNoise(u, v, period, period, seed);
}

float TileNoise(float u, float v, int periodU, int periodV, std::uint32_t seed) {
    periodU = std::max(periodU, 1);
    periodV = std::max(periodV, 1);
    const float x = u * float(periodU), y = v * float(periodV);
    const float fx = std::floor(x), fy = std::floor(y);
    const int x0 = Wrap(int(fx), periodU), y0 = Wrap(int(fy), periodV);
    // With period 4 and u = 0.9, x is 3.6, so the corners are 3 and 0: the last cell blends back
    // into the first.
    const int x1 = Wrap(x0 + 1, periodU), y1 = Wrap(y0 + 1, periodV);
    const float tx = Smooth(x - fx), ty = Smooth(y - fy);
    const float a = TileHash(x0, y0, seed), b = TileHash(x1, y0, seed);
    const float c = TileHash(x0, y1, seed), d = TileHash(x1, y1, seed);
    const float bottom = a + (b - a) * tx, top = c + (d - c) * tx;
    return bottom + (top - bottom) * ty;
}

float TileFbm(float u, float v, int period, int octaves, std::uint32_t seed) {
    return TileFbm(u, v, period, period, octaves, seed);
}

float TileFbm(float u, float v, int periodU, int periodV, int octaves, std::uint32_t seed) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int i = 0; i < std::max(octaves, 1); ++i) {
        // Doubling keeps the periods whole, so each layer still tiles. The seed step gives the
        // layers different fields.
        sum += amplitude * TileNoise(u, v, periodU << i, periodV << i,
                                     seed + static_cast<std::uint32_t>(i) * 101u);
        weight += amplitude;
        amplitude *= 0.5f;
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75; dividing by that keeps the sum in [0, 1].
    return sum / weight;
}

TileCell TileCells(float u, float v, int period, std::uint32_t seed) {
    period = std::max(period, 1);
    const float x = u * float(period), y = v * float(period);
    const int cx = int(std::floor(x)), cy = int(std::floor(y));
    TileCell cell{1e9f, 1e9f, 0};
    // A point may lie anywhere in its cell, so a neighbour's point can be closer than the one in
    // the sample's own cell.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int gx = cx + dx, gy = cy + dy;
            const int wx = Wrap(gx, period), wy = Wrap(gy, period);
            // The position uses the unwrapped index so distances across the tile edge stay short,
            // while the hash uses the wrapped one so the points repeat.
            const float px = float(gx) + TileHash(wx, wy, seed);
            const float py = float(gy) + TileHash(wx, wy, seed + 7u);
            const float d = std::hypot(px - x, py - y);
            if (d < cell.nearest) {
                // The old nearest moves down to second place before it is overwritten.
                cell.second = cell.nearest;
                cell.nearest = d;
                cell.id = TileHash(wx, wy, seed + 13u);
            } else if (d < cell.second) {
                cell.second = d;
            }
        }
    return cell;
}

}  // namespace strike
