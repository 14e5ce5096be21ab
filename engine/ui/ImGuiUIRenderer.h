#pragma once
// Hands a frame's interface drawing to Dear ImGui: ImGui's background draw list, so it lies
// over the 3D image and under any ImGui window. Only while the render system's ImGui frame is
// open (RenderSystem::frameActive). Text uses the render system's interface font, laid out
// here: lines broken at the rect's width when wrapping, each line aligned on its own, and
// best fit searched with the real glyph widths.
#include "engine/core/Vector2.h"

namespace strike {

class RenderSystem;
class UIDrawList;

class ImGuiUIRenderer {
  public:
    explicit ImGuiUIRenderer(RenderSystem& render) : render_(render) {}

    // screenSize: the Screen size in pixels the list was laid out for.
    void Submit(const UIDrawList& list, const Vector2& screenSize);

  private:
    RenderSystem& render_;
};

}  // namespace strike
