/*
 * Fills RGBA byte textures entirely on the CPU, from plain colours, gradients, shape formulas,
 * tiling noise or a caller's surface recipe. Each public maker allocates its texture through one
 * helper, computes a floating-point colour per texel and stores it through Put, which clamps and
 * rounds to bytes. Icons average many point tests per texel, while surfaces need a complete pass
 * over the recipe before shading, because a texel's shade depends on its neighbours. Nothing is
 * shared between calls except the star outline, which is built once and then only read.
 */
#include "engine/data/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"
#include "engine/data/TileNoise.h"

namespace strike {
namespace {

constexpr int kSize = 64;
constexpr int kSubsamples = 4;

// Clamping comes first so that out-of-range channels saturate instead of wrapping in the cast;
// rounding takes 0.5 to 127.5 and then to 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

// Texels are row-major with four bytes each, so in a 64 wide texture (2, 1) starts at byte (64 +
// 2) * 4 = 264. Callers must keep x and y inside the texture.
void Put(Texture& t, int x, int y, const Color& c) {
    std::uint8_t* p = &t.rgba[static_cast<std::size_t>((y * t.width + x) * 4)];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

std::shared_ptr<Texture> NewTexture(std::string name, int width, int height) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = width;
    t->height = height;
    t->rgba.assign(static_cast<std::size_t>(width * height * 4), 0);
    return t;
}

// Point in a polygon, even-odd rule.
bool InPolygon(const std::vector<Vector2>& poly, float u, float v) {
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is tested too.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vector2 &a = poly[i], &b = poly[j];
        // The strict comparison on both ends counts a corner lying exactly at v once, and skips
        // horizontal edges, so the division never sees b.y equal to a.y.
        if ((a.y > v) != (b.y > v) && u < (b.x - a.x) * (v - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

const std::vector<Vector2>& StarOutline() {
    static const std::vector<Vector2> points = [] {
        std::vector<Vector2> p;
        for (int i = 0; i < 10; ++i) {
            // Ten points 36 degrees apart, starting straight up; even ones are tips at radius
            // 0.95, odd ones notches at 0.4.
            const float angle = (90.0f + 36.0f * float(i)) * Mathf::Deg2Rad;
            const float r = i % 2 == 0 ? 0.95f : 0.4f;
            p.emplace_back(r * std::cos(angle), r * std::sin(angle));
        }
        return p;
    }();
    return points;
}

// The icon's colour at (u, v) in [-1, 1], v up; alpha 0 outside the shape.
Color Sample(IconShape shape, float u, float v) {
    const Color white = Color::white(), none = Color::clear();
    const float r = std::sqrt(u * u + v * v);
    const float au = std::fabs(u), av = std::fabs(v);
    switch (shape) {
        case IconShape::Circle:
            return r <= 0.9f ? white : none;
        case IconShape::Ring:
            return r <= 0.9f && r >= 0.7f ? white : none;
        case IconShape::Crosshair: {
            const bool vertical = au <= 0.06f && av >= 0.25f && av <= 0.9f;
            const bool horizontal = av <= 0.06f && au >= 0.25f && au <= 0.9f;
            return vertical || horizontal || r <= 0.08f ? white : none;
        }
        case IconShape::Arrow: {
            // The head's half-width is 0.9 - v: 0.8 at its base, where v is 0.1, and zero at the
            // tip. The shaft ends just below that base, leaving no gap.
            const bool head = v >= 0.1f && v <= 0.9f && au <= 0.9f - v;
            const bool shaft = au <= 0.25f && v >= -0.9f && v < 0.1f;
            return head || shaft ? white : none;
        }
        case IconShape::Heart: {
            // (x² + y² - 1)³ - x²y³ <= 0 spans about x in ±1.14, y in -1..1.25.
            const float x = u * 1.25f, y = v * 1.25f + 0.1f;
            const float a = x * x + y * y - 1.0f;
            return a * a * a - x * x * y * y * y <= 0.0f ? white : none;
        }
        case IconShape::Star:
            return InPolygon(StarOutline(), u, v) ? white : none;
        case IconShape::RoundedRect: {
            // Distance past an inner square of half-width 0.6; 0.09 is the corner radius 0.3
            // squared. At (0.9, 0.9) the sum is 0.18, so the corner is cut.
            const float qx = std::max(au - 0.6f, 0.0f), qy = std::max(av - 0.6f, 0.0f);
            return au <= 0.9f && av <= 0.9f && qx * qx + qy * qy <= 0.09f ? white : none;
        }
        case IconShape::Coin: {
            const Color gold(1.0f, 0.8f, 0.2f), dark(0.75f, 0.5f, 0.08f);
            if (r > 0.92f) return none;
            if (r > 0.78f || (r > 0.52f && r < 0.6f)) return dark;
            return gold;
        }
    }
    return none;
}

}  // namespace

std::shared_ptr<Texture> MakeSolidTexture(std::string name, const Color& color) {
    auto t = NewTexture(std::move(name), 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) Put(*t, x, y, color);
    return t;
}

std::shared_ptr<Texture> MakeGradientTexture(std::string name, GradientKind kind, const Color& from,
                                             const Color& to) {
    auto t = NewTexture(std::move(name), kSize, kSize);
    // Dividing by 63 rather than 64 lets the last row or column reach exactly 1.
    const float last = float(kSize - 1);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float f = 0;
            if (kind == GradientKind::Vertical) f = float(y) / last;
            if (kind == GradientKind::Horizontal) f = float(x) / last;
            if (kind == GradientKind::Radial) {
                const float u = float(x) / last * 2 - 1, v = float(y) / last * 2 - 1;
                f = std::sqrt(u * u + v * v);
            }
            Put(*t, x, y, Color::Lerp(from, to, f));
        }
    return t;
}

std::shared_ptr<Texture> MakeIconTexture(std::string name, IconShape shape) {
    auto t = NewTexture(std::move(name), kSize, kSize);
    constexpr float kStep = 1.0f / kSubsamples;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Average with colours weighted by coverage, so edges keep their colour.
            Color sum = Color::clear();
            for (int sy = 0; sy < kSubsamples; ++sy)
                for (int sx = 0; sx < kSubsamples; ++sx) {
                    // Samples sit at the centres of a 4 x 4 subgrid: the first is at 0.125 / 64 *
                    // 2 - 1, about -0.996. v is flipped below because rows run downward while
                    // shapes have v up.
                    const float u = (float(x) + (float(sx) + 0.5f) * kStep) / kSize * 2 - 1;
                    const float v = 1 - (float(y) + (float(sy) + 0.5f) * kStep) / kSize * 2;
                    const Color c = Sample(shape, u, v);
                    sum = sum + Color(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
                }
            const float n = float(kSubsamples * kSubsamples);
            const float a = sum.a / n;
            // With 8 of 16 samples on gold, sum.a is 8: dividing by it restores full gold, while
            // alpha becomes 0.5. The test avoids dividing by zero where nothing was covered.
            Put(*t, x, y,
                a > 0 ? Color(sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, a) : Color::clear());
        }
    return t;
}

std::shared_ptr<Texture> MakeNoiseTexture(std::string name, int size, int period, int octaves,
                                          std::uint32_t seed) {
    size = std::clamp(size, 4, 1024);
    auto t = NewTexture(std::move(name), size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float n = TileFbm((float(x) + 0.5f) / float(size),
                                    (float(y) + 0.5f) / float(size), period, octaves, seed);
            Put(*t, x, y, Color(n, n, n, 1));
        }
    return t;
}

std::shared_ptr<Texture> MakeSurfaceTexture(std::string name, int size, float relief,
                                            const SurfaceRecipe& recipe) {
    size = std::clamp(size, 4, 1024);
    auto t = NewTexture(std::move(name), size, size);
    // All samples are taken before shading, since a texel also reads the neighbours to its right
    // and below; this calls the recipe once per texel.
    std::vector<SurfaceSample> samples(static_cast<std::size_t>(size * size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            samples[static_cast<std::size_t>(y * size + x)] =
                recipe((float(x) + 0.5f) / float(size), (float(y) + 0.5f) / float(size));
    const auto height = [&](int x, int y) {
        // Adding size first keeps the remainder non-negative: with size 64, -1 becomes 63 and 64
        // becomes 0. Wrapping this way lets the shading continue across the tile's borders.
        x = (x + size) % size;
        y = (y + size) % size;
        return samples[static_cast<std::size_t>(y * size + x)].height;
    };
    // The slope toward the light (up and left), across about a hundredth of the tile.
    const float strength = relief * float(size) * 0.04f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float slope =
                (height(x - 1, y) - height(x + 1, y)) + (height(x, y - 1) - height(x, y + 1));
            // Zero relief gives a shade of exactly 1, which leaves the albedo unchanged; the
            // limits keep steep steps from going black or burning out.
            const float shade = std::clamp(1.0f + slope * strength, 0.6f, 1.3f);
            const Color a = samples[static_cast<std::size_t>(y * size + x)].albedo;
            // Lit slopes brighten toward white without reaching it, so pale surfaces
            // (snow, plaster) keep their highlights.
            const auto lit = [shade](float c) {
                // Both branches give c at shade 1, so there is no jump between them. At shade 1.3,
                // 0.9 becomes 1 - 0.1 / 1.3, about 0.92, where multiplying would give 1.17 and
                // clip.
                return shade <= 1 ? c * shade : 1 - (1 - Mathf::Clamp01(c)) / shade;
            };
            Put(*t, x, y, Color(lit(a.r), lit(a.g), lit(a.b), a.a));
        }
    return t;
}

}  // namespace strike
