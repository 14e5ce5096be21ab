#pragma once
// What the interface draws in one frame, in drawing order: canvases (lowest sortingOrder
// first, parents before children), then the immediate-mode GUI. Built every frame, also
// headless; the windowed runner hands it to Dear ImGui. Positions are screen pixels with
// the origin at the bottom left; texture coordinates have (0, 0) at the texture's bottom
// left. Commands whose colour has no alpha are left out.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/TextAnchor.h"

namespace strike {

struct Texture;
struct Font;

struct UIVertex {
    Vector2 position;
    Vector2 uv;
};

enum class UIDrawKind {
    Fan,     // triangles fanning out from the first vertex (quads, fills, radial fills)
    Circle,  // a disc, or a ring when thickness > 0
    Text,
};

// How a run of text is set inside its rect.
struct UITextStyle {
    float fontSize = 14;  // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;  // break lines at the rect's width
    // Both above 0: the largest whole size in [bestFitMin, bestFitMax] pixels whose lines fit
    // the rect replaces fontSize (needs the font, so only the windowed runner applies it).
    float bestFitMin = 0;
    float bestFitMax = 0;
    const Font* font = nullptr;  // what the element asked for; see Text::font
    bool bold = false;           // strokes thickened by a second pass a little to the right
};

struct UIDrawCommand {
    UIDrawKind kind = UIDrawKind::Fan;
    Color color;
    // Fan
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    Texture* texture = nullptr;  // null: solid colour
    // Circle
    Vector2 center;
    float radius = 0;
    float thickness = 0;
    // Text (rect is also the Fan's bounds)
    Rect rect;
    std::string text;
    UITextStyle textStyle;
};

class UIDrawList {
  public:
    void Clear();

    // A rect showing the uvRect part of the texture (or a solid colour without one).
    void AddQuad(const Rect& rect, const Rect& uvRect, const Color& color, Texture* texture);
    // A triangle fan around fan[0]; needs at least three vertices.
    void AddFan(std::span<const UIVertex> fan, const Color& color, Texture* texture);
    void AddCircle(const Vector2& center, float radius, const Color& color, float thickness = 0);
    void AddText(const Rect& rect, std::string_view text, const Color& color,
                 const UITextStyle& style);
    // Copies commands [begin, end) of another list to the end of this one.
    void Append(const UIDrawList& other, std::size_t begin, std::size_t end);

    const std::vector<UIDrawCommand>& commands() const { return commands_; }
    std::span<const UIVertex> VerticesOf(const UIDrawCommand& c) const {
        return {vertices_.data() + c.firstVertex, c.vertexCount};
    }

  private:
    std::vector<UIDrawCommand> commands_;
    std::vector<UIVertex> vertices_;
};

}  // namespace strike
