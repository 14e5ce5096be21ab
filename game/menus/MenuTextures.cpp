/*
 * Paints the menu pictures pixel by pixel in memory. AddMenuTextures registers each name with a
 * function that calls Paint, which asks a colour function for every pixel and packs the answers
 * into RGBA bytes. Buttons, panel and bars get their colour from Face, which relies on
 * RoundedDistance for shape and soft edges, while LoadingArt stacks its scene layer by layer. No
 * clock or random source is used, so a picture comes out the same each time.
 */
#include "game/menus/MenuTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/Texture.h"

namespace strike {
namespace {

std::uint8_t ToByte(float v) {
    // Clamping comes first because a value above 1 would not fit in a byte; 0.5 becomes 127.5 and
    // rounds to 128.
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

// A picture whose pixel (x, y) (y from the top) is paint(x + 0.5, y + 0.5).
std::shared_ptr<Texture> Paint(const char* name, int width, int height,
                               const std::function<Color(float, float)>& paint) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->width = width;
    t->height = height;
    t->rgba.resize(std::size_t(width * height * 4));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Color c = paint(float(x) + 0.5f, float(y) + 0.5f);
            // Rows are stored from the top down, four bytes per pixel: in a picture 128 wide,
            // pixel (2, 1) starts at byte 520.
            std::uint8_t* p = &t->rgba[std::size_t((y * width + x) * 4)];
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            p[3] = ToByte(c.a);
        }
    return t;
}

// Signed distance from a rounded rect filling w x h with corner radius r: < 0 inside.
float RoundedDistance(float x, float y, float w, float h, float r) {
    // qx and qy measure how far the point lies beyond the inner rect whose corners are the arc
    // centres. For 256 x 96 with r 30, the middle of the right edge has qx 30 and qy -18, giving
    // 30 - 30 = 0; the centre has -98 and -18, giving -18 - 30 = -48.
    const float qx = std::abs(x - w / 2) - (w / 2 - r);
    const float qy = std::abs(y - h / 2) - (h / 2 - r);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
           r;
}

Color WithAlpha(Color c, float a) {
    // Multiplies instead of replacing, so a translucent face such as the panel's 0.92 keeps its
    // own alpha inside the shape.
    c.a *= Mathf::Clamp01(a);
    return c;
}

// A rounded face: `top` to `bottom` down the face, a rim `rim` pixels wide, a gloss over the
// upper part when `gloss` > 0, antialiased edges.
Color Face(float x, float y, float w, float h, float r, const Color& top, const Color& bottom,
           const Color& rim, float rimWidth, float gloss) {
    const float d = RoundedDistance(x, y, w, h, r);
    // The rim colour also covers points outside the shape, so the half-transparent edge pixels
    // fade out in the rim's colour.
    Color c = d > -rimWidth ? rim : Color::Lerp(top, bottom, y / h);
    if (gloss > 0 && y < h * 0.45f && d < -rimWidth) c = Color::Lerp(c, Color::white(), gloss);
    // Alpha falls from 1 to 0 over one pixel across the outline: full at d = -0.5, half at 0, none
    // at 0.5.
    return WithAlpha(c, 0.5f - d);
}

// Building heights of the skyline, the same every run.
float Skyline(float x) {
    const int block = int(x / 14);
    // Unsigned multiplication wraps by definition, so each 14-pixel block keeps its height. Block
    // 0 hashes to 0 and gets the minimum, 0.35; the result stays below 0.65.
    const unsigned hash = unsigned(block) * 2654435761u;
    return 0.35f + float((hash >> 8) % 1000) / 1000.0f * 0.3f;
}

Color LoadingArt(float x, float y, float w, float h) {
    const float v = y / h;  // 0 top, 1 bottom
    const Color night{0.06f, 0.08f, 0.22f}, dusk{0.55f, 0.2f, 0.35f}, glow{1.0f, 0.6f, 0.25f};
    // Two blends meet at dusk: night fades into it by v = 0.5, and dusk reaches the full glow at v
    // = 0.75.
    Color sky =
        v < 0.5f ? Color::Lerp(night, dusk, v / 0.5f) : Color::Lerp(dusk, glow, (v - 0.5f) / 0.25f);
    const float sunX = w * 0.7f, sunY = h * 0.72f;
    const float sun = std::hypot(x - sunX, y - sunY);
    // The disc is pure sun colour at its centre and takes in up to 40% sky towards its 22-pixel
    // radius.
    if (sun < 22) sky = Color::Lerp(Color{1, 0.85f, 0.5f}, sky, sun / 22.0f * 0.4f);
    // The two waves add up to at most 0.08, so the ridge stays between 0.54 and 0.70 of the height
    // from the top.
    const float ridge =
        h * (0.62f + 0.05f * std::sin(x * 0.03f) + 0.03f * std::sin(x * 0.011f + 1));
    if (y > ridge) sky = Color::Lerp(sky, Color{0.12f, 0.09f, 0.16f}, 0.8f);
    const float roof = h * (1.0f - Skyline(x));
    // Each layer paints over the earlier ones, so buildings hide sun and ridge. y grows downwards:
    // a 0.35 building in a picture 180 high starts at y = 117.
    if (y > roof) {
        sky = Color{0.05f, 0.04f, 0.08f};
        // Lit windows on a grid, about one in five.
        const int wx = int(x) / 4, wy = int(y) / 5;
        // Each 4 x 5 cell has a 2 x 2 window in its top left corner. Cell (1, 1) gives 20,
        // divisible by 5, and is lit; cell (1, 0) gives 7 and stays dark.
        if (int(x) % 4 < 2 && int(y) % 5 < 2 && ((wx * 7 + wy * 13) % 5 == 0))
            sky = Color{0.95f, 0.75f, 0.35f};
    }
    // Comes last so that the dark strip at the bottom also covers the windows there.
    if (y > h * 0.93f) sky = Color{0.03f, 0.03f, 0.05f};
    return sky;
}

}  // namespace

// The size given to Paint and the one given to the colour function must agree, or the shape would
// not fill its picture.
void AddMenuTextures(AssetRegistry& assets) {
    assets.Add<Texture>("MenuButton", [] {
        return Paint("MenuButton", 256, 96, [](float x, float y) {
            return Face(x, y, 256, 96, 30, Color{1, 1, 1}, Color{0.7f, 0.7f, 0.7f},
                        Color{0.42f, 0.42f, 0.42f}, 5, 0.25f);
        });
    });
    assets.Add<Texture>("MenuButtonPressed", [] {
        return Paint("MenuButtonPressed", 256, 96, [](float x, float y) {
            return Face(x, y, 256, 96, 30, Color{0.5f, 0.5f, 0.5f}, Color{0.8f, 0.8f, 0.8f},
                        Color{0.3f, 0.3f, 0.3f}, 6, 0);
        });
    });
    assets.Add<Texture>("MenuPanel", [] {
        return Paint("MenuPanel", 256, 256, [](float x, float y) {
            return Face(x, y, 256, 256, 26, Color{0.1f, 0.12f, 0.18f, 0.92f},
                        Color{0.05f, 0.06f, 0.1f, 0.94f}, Color{0.95f, 0.75f, 0.3f}, 4, 0);
        });
    });
    assets.Add<Texture>("MenuVignette", [] {
        return Paint("MenuVignette", 128, 72, [](float x, float y) {
            const float dx = (x - 64) / 64, dy = (y - 36) / 36;
            // Clear up to 0.7 of the way out and darkest from 1.3. The middle of a side, at 1.0,
            // gives edge 0.5 and alpha 0.1375; the corners reach 0.55.
            const float edge = Mathf::Clamp01((std::sqrt(dx * dx + dy * dy) - 0.7f) / 0.6f);
            return Color{0, 0, 0, edge * edge * 0.55f};
        });
    });
    assets.Add<Texture>("LoadingArt", [] {
        return Paint("LoadingArt", 320, 180,
                     [](float x, float y) { return LoadingArt(x, y, 320, 180); });
    });
    assets.Add<Texture>("BarEmpty", [] {
        return Paint("BarEmpty", 128, 16, [](float x, float y) {
            return Face(x, y, 128, 16, 7, Color{0.08f, 0.08f, 0.1f, 0.9f},
                        Color{0.16f, 0.16f, 0.2f, 0.9f}, Color{0.6f, 0.6f, 0.65f}, 1.5f, 0);
        });
    });
    assets.Add<Texture>("BarFill", [] {
        return Paint("BarFill", 128, 16, [](float x, float y) {
            return Face(x, y, 128, 16, 7, Color{1, 0.88f, 0.35f}, Color{0.9f, 0.5f, 0.1f},
                        Color{1, 0.95f, 0.7f}, 1, 0.3f);
        });
    });
}

}  // namespace strike
