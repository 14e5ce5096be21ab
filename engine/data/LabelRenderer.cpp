/*
 * Turns text into an RGBA texture in two passes: the first decodes the code points and moves a pen
 * along to place the glyphs and measure the width, the second draws each glyph into a coverage
 * buffer that becomes the alpha channel. Load has to succeed before Render can draw text. The font
 * bytes and the stb_truetype state are kept together between calls, and Render only reads them.
 */
#include "engine/data/LabelRenderer.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"

namespace strike {
namespace {

constexpr int kMargin = 2;
// Font collections with Chinese run to a few tens of megabytes.
constexpr std::size_t kMaxFontBytes = 64u << 20;

// Code points of UTF-8 text; a malformed byte becomes U+FFFD.
std::vector<int> DecodeUtf8(std::string_view s) {
    std::vector<int> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the number of continuation bytes, 0 to 3; a stray
        // continuation byte or an invalid lead gives -1.
        const int extra = lead < 0x80         ? 0
                          : (lead >> 5) == 6  ? 1
                          : (lead >> 4) == 14 ? 2
                          : (lead >> 3) == 30 ? 3
                                              : -1;
        // A sequence cut short by the end of the text is malformed too, which keeps the loop below
        // inside s.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask drops the length bits: with extra = 2 it is 0x3F >> 2 = 0x0F, so the bytes E4
        // BD A0 give 0x4, then 0x13D, then 0x4F60.
        int cp = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            ok = ok && (c >> 6) == 2;
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad sequence only the lead byte is skipped, so a valid character right behind it
        // is still decoded.
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

}  // namespace

// info points into data, so the two live and die together and data must not change after
// stbtt_InitFont.
struct LabelRenderer::Face {
    std::string data;
    stbtt_fontinfo info{};
};

// Both are defined here because unique_ptr needs the complete Face to delete it.
LabelRenderer::LabelRenderer() = default;
LabelRenderer::~LabelRenderer() = default;

bool LabelRenderer::Load(const Font& font) {
    // The old face goes first, so a failed load leaves no font rather than the previous one.
    face_.reset();
    if (font.path.empty()) return false;
    auto face = std::make_unique<Face>();
    const bool read = ReadWholeFile(font.path, face->data, kMaxFontBytes) && !face->data.empty();
    const auto* bytes = reinterpret_cast<const unsigned char*>(face->data.data());
    const int offset = read ? stbtt_GetFontOffsetForIndex(bytes, font.faceIndex) : -1;
    if (offset < 0 || !stbtt_InitFont(&face->info, bytes, offset)) {
        Log::Warning("font " + font.path + " cannot be read; text labels stay blank");
        return false;
    }
    face_ = std::move(face);
    return true;
}

std::shared_ptr<Texture> LabelRenderer::Render(std::string name, std::string_view utf8,
                                               int pixelHeight) const {
    auto texture = std::make_shared<Texture>();
    texture->name = std::move(name);
    texture->width = texture->height = 1;
    texture->rgba.assign(4, 0);
    if (!face_ || pixelHeight <= 0) return texture;

    const stbtt_fontinfo& info = face_->info;
    const float scale = stbtt_ScaleForPixelHeight(&info, float(pixelHeight));
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    const int baseline = static_cast<int>(std::lround(float(ascent) * scale));

    struct Placed {
        int glyph;
        float x;
    };
    std::vector<Placed> glyphs;
    float pen = 0;
    int previous = 0;
    for (int cp : DecodeUtf8(utf8)) {
        if (cp == '\n' || cp == '\r') cp = ' ';
        const int glyph = stbtt_FindGlyphIndex(&info, cp);
        // Glyph 0 is both the missing-glyph shape and the starting value, so no kerning follows
        // either.
        if (previous) pen += float(stbtt_GetGlyphKernAdvance(&info, previous, glyph)) * scale;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
        glyphs.push_back({glyph, pen});
        pen += float(advance) * scale;
        previous = glyph;
    }

    const int width = std::max(1, static_cast<int>(std::ceil(pen)) + 2 * kMargin);
    // descent is normally negative, so subtracting it adds the part below the baseline to the
    // height.
    const int height = static_cast<int>(std::ceil(float(ascent - descent) * scale)) + 2 * kMargin;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(width * height), 0);
    std::vector<unsigned char> bitmap;
    for (const Placed& g : glyphs) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, g.glyph, scale, scale, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        if (w <= 0 || h <= 0) continue;
        bitmap.assign(static_cast<std::size_t>(w * h), 0);
        stbtt_MakeGlyphBitmap(&info, bitmap.data(), w, h, w, scale, scale, g.glyph);
        const int left = kMargin + static_cast<int>(std::lround(g.x)) + x0;
        const int top = kMargin + baseline + y0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int px = left + x, py = top + y;
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                unsigned char& dst = coverage[static_cast<std::size_t>(py * width + px)];
                // Neighbouring glyph boxes can overlap, and taking the maximum keeps one from
                // erasing the other.
                dst = std::max(dst, bitmap[static_cast<std::size_t>(y * w + x)]);
            }
    }
    texture->width = width;
    texture->height = height;
    texture->rgba.assign(static_cast<std::size_t>(width * height * 4), 255);
    for (std::size_t i = 0; i < coverage.size(); ++i) texture->rgba[i * 4 + 3] = coverage[i];
    return texture;
}

}  // namespace strike
