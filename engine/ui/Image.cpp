/*
 * Draws a sprite or a plain colour into the element's screen rect, whole or in part. Straight
 * fills cut the quad and its texture coordinates by the same share, so the picture is uncovered,
 * not squeezed. The radial fill builds a fan from the centre to the rect's edge and takes each
 * texture coordinate from the point's place in the rect.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace strike {
namespace {

// A rect with no width or height gives 0 on that axis, avoiding a division by zero.
Vector2 UvAt(const Rect& r, const Vector2& p) {
    return {r.width != 0 ? (p.x - r.x) / r.width : 0, r.height != 0 ? (p.y - r.y) / r.height : 0};
}

// Where a ray from the rect's centre at `degrees` (counter-clockwise from +x) leaves the rect.
Vector2 EdgePoint(const Rect& r, float degrees) {
    const float rad = degrees * Mathf::Deg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // Distances along the ray to the vertical and horizontal sides; the nearer side is where it
    // leaves. A ray parallel to a pair of sides never meets them, hence infinity. In a 200 x 100
    // rect at 0 degrees, tx is 100 and ty infinite, so the point lies 100 right of the centre.
    const float tx = std::fabs(c) > 1e-6f ? hw / std::fabs(c) : Mathf::Infinity;
    const float ty = std::fabs(s) > 1e-6f ? hh / std::fabs(s) : Mathf::Infinity;
    const float t = std::min(tx, ty);
    return r.center() + Vector2{c * t, s * t};
}

void AddRadialFill(UIDrawList& list, const Rect& r, const Image& img, float amount, Texture* tex,
                   const Color& color) {
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    const float start = kStart[img.fillOrigin >= 0 && img.fillOrigin < 4 ? img.fillOrigin : 0];
    const float dir = img.fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * 360.0f;

    UIVertex fan[7];  // centre, start, up to four corners, end
    std::size_t size = 0;
    auto add = [&](const Vector2& p) { fan[size++] = {p, UvAt(r, p)}; };
    add(r.center());
    add(EdgePoint(r, start));
    // Corners the sweep passes, in the order it passes them.
    const Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    std::pair<float, Vector2> passed[4];
    int count = 0;
    for (const Vector2& corner : corners) {
        const Vector2 d = corner - r.center();
        const float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // Degrees from the start to this corner, measured in the sweep's direction. In a square
        // filled clockwise from the bottom (-90), the lower left corner at -135 gives 45 and the
        // upper left at 135 gives -225, repeated to 135.
        const float along = Mathf::Repeat(dir * (angle - start), 360.0f);
        if (!(along > 0 && along < sweep)) continue;
        int at = count++;  // keep them in sweep order
        for (; at > 0 && passed[at - 1].first > along; --at) passed[at] = passed[at - 1];
        passed[at] = {along, corner};
    }
    for (int i = 0; i < count; ++i) add(passed[i].second);
    // A full fill ends back at its starting point, which closes the fan and takes up all seven
    // vertices.
    add(EdgePoint(r, start + dir * sweep));
    list.AddFan({fan, size}, color, tex);
}

}  // namespace

void Image::Reflect(TypeBuilder<Image>& b) {
    b.Field("sprite", &Image::sprite)
        .Field("imageType", &Image::imageType)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount);
}

void Image::Draw(UIDrawList& list, const UIFrame& frame) {
    const Rect r = frame.screenRect();
    Texture* tex = activeSprite().get();
    const Color c = drawColor();
    if (imageType == ImageType::Simple) {
        list.AddQuad(r, {0, 0, 1, 1}, c, tex);
        return;
    }
    // A NaN or infinite amount counts as 0 and draws nothing.
    const float amount = std::isfinite(fillAmount) ? Mathf::Clamp01(fillAmount) : 0.0f;
    if (amount <= 0) return;
    const bool fromFar = fillOrigin == 1;  // right, or top
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            const float w = r.width * amount;
            const float x = fromFar ? r.xMax() - w : r.x;
            // Filling 0.25 from the right covers the right quarter and shows the texture from u
            // 0.75 over a width of 0.25.
            list.AddQuad({x, r.y, w, r.height}, {fromFar ? 1 - amount : 0, 0, amount, 1}, c, tex);
            break;
        }
        case FillMethod::Vertical: {
            const float h = r.height * amount;
            const float y = fromFar ? r.yMax() - h : r.y;
            list.AddQuad({r.x, y, r.width, h}, {0, fromFar ? 1 - amount : 0, 1, amount}, c, tex);
            break;
        }
        case FillMethod::Radial360:
            AddRadialFill(list, r, *this, amount, tex, c);
            break;
    }
}

}  // namespace strike
