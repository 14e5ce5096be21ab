/*
 * Records drawing as an ordered list of commands, with the corners of all fans packed into one
 * shared array. A fan refers to its corners by start index and count, which stay right when the
 * array grows but hold only within their own list, so Append rewrites the index. Circles and text
 * need no vertices.
 */
#include "engine/ui/UIDrawList.h"

#include <algorithm>

namespace strike {

void UIDrawList::Clear() {
    commands_.clear();
    vertices_.clear();
}

void UIDrawList::AddQuad(const Rect& r, const Rect& uv, const Color& color, Texture* texture) {
    // Corners run around the rect from its minimum corner, so the fan's two triangles cover it
    // without crossing; each uv corner goes with the matching position.
    const UIVertex quad[4] = {{{r.xMin(), r.yMin()}, {uv.xMin(), uv.yMin()}},
                              {{r.xMax(), r.yMin()}, {uv.xMax(), uv.yMin()}},
                              {{r.xMax(), r.yMax()}, {uv.xMax(), uv.yMax()}},
                              {{r.xMin(), r.yMax()}, {uv.xMin(), uv.yMax()}}};
    AddFan(quad, color, texture);
}

void UIDrawList::AddFan(std::span<const UIVertex> fan, const Color& color, Texture* texture) {
    if (fan.size() < 3 || color.a <= 0) return;
    UIDrawCommand c;
    c.kind = UIDrawKind::Fan;
    c.color = color;
    c.texture = texture;
    // Read before the insert below, while the array's size is still the index of this fan's first
    // corner.
    c.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    c.vertexCount = static_cast<std::uint32_t>(fan.size());
    // Bounds start at the first corner, not at zero, which would stretch them to the screen's
    // origin.
    Vector2 lo = fan[0].position, hi = fan[0].position;
    for (const UIVertex& v : fan) {
        lo = Vector2::Min(lo, v.position);
        hi = Vector2::Max(hi, v.position);
    }
    c.rect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    vertices_.insert(vertices_.end(), fan.begin(), fan.end());
    commands_.push_back(std::move(c));
}

void UIDrawList::AddCircle(const Vector2& center, float radius, const Color& color,
                           float thickness) {
    if (radius <= 0 || color.a <= 0) return;
    UIDrawCommand c;
    c.kind = UIDrawKind::Circle;
    c.color = color;
    c.center = center;
    c.radius = radius;
    // A negative thickness becomes 0 and so draws a disc.
    c.thickness = std::max(0.0f, thickness);
    c.rect = {center.x - radius, center.y - radius, 2 * radius, 2 * radius};
    commands_.push_back(std::move(c));
}

void UIDrawList::AddText(const Rect& rect, std::string_view text, const Color& color,
                         const UITextStyle& style) {
    if (text.empty() || color.a <= 0 || style.fontSize <= 0) return;
    UIDrawCommand c;
    c.kind = UIDrawKind::Text;
    c.color = color;
    c.rect = rect;
    // Copied, because the caller's characters may be gone by the time the list is drawn;
    // style.font remains a plain pointer.
    c.text = std::string(text);
    c.textStyle = style;
    commands_.push_back(std::move(c));
}

void UIDrawList::Append(const UIDrawList& other, std::size_t begin, std::size_t end) {
    // An end past the last command is cut back, and a begin at or past end copies nothing.
    end = std::min(end, other.commands_.size());
    for (std::size_t i = begin; i < end; ++i) {
        UIDrawCommand c = other.commands_[i];
        if (c.kind == UIDrawKind::Fan) {
            const auto from = other.vertices_.begin() + c.firstVertex;
            // Example: a quad starting at vertex 4 in the other list, added when this one holds 10
            // vertices, now starts at 10.
            c.firstVertex = static_cast<std::uint32_t>(vertices_.size());
            vertices_.insert(vertices_.end(), from, from + c.vertexCount);
        }
        commands_.push_back(std::move(c));
    }
}

}  // namespace strike
