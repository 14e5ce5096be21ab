/*
 * Replays a draw list, command by command, into ImGui's background list, converting positions and
 * sizes to display units on the way. Fans become triangles and circles map to single ImGui calls,
 * while text is broken into lines, resized if best fit asks for it, and placed line by line. Text
 * is measured after the conversion, so wrapping and fitting both work in display units.
 */
#include "engine/ui/ImGuiUIRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/ui/UIDrawList.h"

namespace strike {
namespace {

ImU32 ToImColor(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a});
}

// Screen pixels (origin bottom left) to ImGui's display units (origin top left).
struct Mapping {
    // The scales are display units per screen pixel, and height is in screen pixels. With height
    // 1000 and sy 0.5, a point at y 800 lands at (1000 - 800) * 0.5 = 100.
    float sx, sy, height;
    ImVec2 Point(const Vector2& p) const { return {p.x * sx, (height - p.y) * sy}; }
    static ImVec2 Uv(const Vector2& uv) { return {uv.x, 1 - uv.y}; }  // textures: first row on top
};

struct Line {
    const char* begin;
    const char* end;
    float width;
};

// Steps over one byte and the continuation bytes after it, so a forced break does not split a
// character. Needs s < end.
const char* NextUtf8(const char* s, const char* end) {
    ++s;
    while (s < end && (static_cast<unsigned char>(*s) & 0xC0) == 0x80) ++s;
    return s;
}

// Splits at newlines, then wraps each piece wider than wrapWidth; a width of 0 turns wrapping off.
// Empty text still gives one empty line. The lines point into text, which must outlive them.
std::vector<Line> BreakLines(const ImFont* font, float size, const std::string& text,
                             float wrapWidth) {
    std::vector<Line> lines;
    // Trailing spaces are cut before measuring, so they do not shift centred or right-aligned
    // lines.
    auto push = [&](const char* b, const char* e) {
        while (e > b && e[-1] == ' ') --e;
        lines.push_back({b, e, font->CalcTextSizeA(size, FLT_MAX, 0, b, e).x});
    };
    const char* s = text.data();
    const char* end = s + text.size();
    while (true) {
        const char* eol = std::find(s, end, '\n');
        while (wrapWidth > 0 && font->CalcTextSizeA(size, FLT_MAX, 0, s, eol).x > wrapWidth) {
            // This call takes a scale instead of a size, hence the division by the font's own
            // size.
            const char* brk = font->CalcWordWrapPositionA(size / font->FontSize, s, eol, wrapWidth);
            if (brk <= s) brk = NextUtf8(s, eol);  // a glyph wider than the rect: one per line
            push(s, brk);
            s = brk;
            while (s < eol && *s == ' ') ++s;
        }
        push(s, eol);
        if (eol == end) break;
        s = eol + 1;
    }
    return lines;
}

bool Fits(const std::vector<Line>& lines, float size, float width, float height) {
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    return widest <= width && float(lines.size()) * size <= height;
}

// Both helpers need TextAnchor to run left, centre, right within a row, upper row first. Value 5
// gives column 5 % 3 = 2, so 1, and row 5 / 3 = 1, so 0.5.
float Column(TextAnchor a) {
    return float(int(a) % 3) * 0.5f;
}  // 0 left, 0.5 centre, 1 right
float Row(TextAnchor a) {
    return float(int(a) / 3) * 0.5f;
}  // 0 upper, 0.5 middle, 1 lower

void DrawText(ImDrawList* dl, const ImFont* font, const Mapping& m, const UIDrawCommand& c) {
    const UITextStyle& st = c.textStyle;
    const ImVec2 topLeft = m.Point({c.rect.xMin(), c.rect.yMax()});
    const float width = c.rect.width * m.sx;
    const float height = c.rect.height * m.sy;
    const float wrap = st.wrap ? width : 0;
    float size = st.fontSize * m.sy;
    std::vector<Line> lines = BreakLines(font, size, c.text, wrap);
    if (st.bestFitMin > 0 && st.bestFitMax >= st.bestFitMin) {
        // The largest whole size that fits, or the smallest when none does.
        int lo = int(st.bestFitMin * m.sy), hi = int(st.bestFitMax * m.sy);
        lo = std::max(lo, 1);
        hi = std::max(hi, lo);
        while (lo < hi) {
            // Rounding up keeps the search moving: with lo 10 and hi 11, mid is 11, while rounding
            // down would give 10 again and never end.
            const int mid = (lo + hi + 1) / 2;
            if (Fits(BreakLines(font, float(mid), c.text, wrap), float(mid), width, height))
                lo = mid;
            else
                hi = mid - 1;
        }
        size = float(lo);
        lines = BreakLines(font, size, c.text, wrap);
    }
    const ImU32 col = ToImColor(c.color);
    // Bold is the same line drawn twice, the second time shifted right: by 1 unit up to size 24,
    // by 2 at size 48.
    const float boldOffset = std::max(1.0f, size / 24.0f);
    // Text taller than the rect makes the remainder negative, so it spills downwards when upper
    // aligned, upwards when lower aligned and both ways in the middle.
    float y = topLeft.y + (height - float(lines.size()) * size) * Row(st.alignment);
    for (const Line& l : lines) {
        const float x = topLeft.x + (width - l.width) * Column(st.alignment);
        dl->AddText(font, size, {x, y}, col, l.begin, l.end);
        if (st.bold) dl->AddText(font, size, {x + boldOffset, y}, col, l.begin, l.end);
        y += size;
    }
}

}  // namespace

void ImGuiUIRenderer::Submit(const UIDrawList& list, const Vector2& screenSize) {
    if (!render_.frameActive() || screenSize.x <= 0 || screenSize.y <= 0) return;
    const ImGuiIO& io = ImGui::GetIO();
    const Mapping m{io.DisplaySize.x / screenSize.x, io.DisplaySize.y / screenSize.y, screenSize.y};
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    const ImFont* font = static_cast<const ImFont*>(render_.UiFont());
    if (!font) font = ImGui::GetFont();
    for (const UIDrawCommand& c : list.commands()) {
        const ImU32 col = ToImColor(c.color);
        switch (c.kind) {
            case UIDrawKind::Fan: {
                const auto v = list.VerticesOf(c);
                void* tex = c.texture ? render_.TextureHandle(*c.texture) : nullptr;
                // Fans are drawn as triangles; without anti-aliasing they meet without seams.
                const ImDrawListFlags saved = dl->Flags;
                dl->Flags &= ~ImDrawListFlags_AntiAliasedFill;
                // Each triangle shares v[0]. Comparing i + 1 with the size, not i with size - 1,
                // keeps an empty fan from wrapping the unsigned count.
                for (std::size_t i = 1; i + 1 < v.size(); ++i) {
                    const ImVec2 a = m.Point(v[0].position), b = m.Point(v[i].position),
                                 d = m.Point(v[i + 1].position);
                    // The textured triangle is a quad with its last corner repeated, so its second
                    // half has no area.
                    if (tex)
                        dl->AddImageQuad(tex, a, b, d, d, Mapping::Uv(v[0].uv),
                                         Mapping::Uv(v[i].uv), Mapping::Uv(v[i + 1].uv),
                                         Mapping::Uv(v[i + 1].uv), col);
                    else
                        dl->AddTriangleFilled(a, b, d, col);
                }
                dl->Flags = saved;
                break;
            }
            case UIDrawKind::Circle: {
                const ImVec2 centre = m.Point(c.center);
                const float r = c.radius * m.sy;
                if (c.thickness > 0)
                    dl->AddCircle(centre, r, col, 0, c.thickness * m.sy);
                else
                    dl->AddCircleFilled(centre, r, col);
                break;
            }
            case UIDrawKind::Text:
                DrawText(dl, font, m, c);
                break;
        }
    }
}

}  // namespace strike
