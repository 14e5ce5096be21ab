#include "engine/render/WorldTextOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TextMesh.h"

namespace strike {
namespace {

constexpr float kMaxPixelSize = 2048;  // a text brushing the camera is not worth a huge quad

// 0, 0.5 or 1: how much of the text's width (column) or height (row) lies left of / above
// its position.
float ColumnShare(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
float RowShare(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

void DrawText(ImDrawList& list, ImFont* font, const Camera& camera, const TextMesh& text,
              float screenHeight) {
    const Vector3 anchor = text.transform()->position();
    const Vector3 at = camera.WorldToScreenPoint(anchor);
    if (at.z <= camera.nearClipPlane) return;  // behind or too close to the eye
    // The size a line would have as an object at the text's depth.
    const Vector3 top =
        camera.WorldToScreenPoint(anchor + camera.transform()->up() * text.LineHeight());
    const float size = std::min(Vector2::Distance(at, top), kMaxPixelSize);
    if (size < 1) return;

    const ImU32 color = ImGui::ColorConvertFloat4ToU32(
        ImVec4(text.color.r, text.color.g, text.color.b, text.color.a));
    const char* begin = text.text.data();
    const char* end = begin + text.text.size();
    const ImVec2 block = font->CalcTextSizeA(size, FLT_MAX, 0, begin, end);
    // ImGui's y grows downward from the top of the screen.
    float y = screenHeight - at.y - block.y * RowShare(text.anchor);
    for (const char* line = begin; line <= end;) {
        const char* stop = std::find(line, end, '\n');
        const float width = font->CalcTextSizeA(size, FLT_MAX, 0, line, stop).x;
        list.AddText(font, size, ImVec2(at.x - width * ColumnShare(text.anchor), y), color, line,
                     stop);
        y += size;
        line = stop + 1;
    }
}

}  // namespace

void DrawWorldTexts(const std::vector<Camera*>& cameras, RenderWorld& world, ImFont* font) {
    if (!font || world.texts().items().empty()) return;
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    const float screenHeight = static_cast<float>(Screen::height());
    for (const Camera* camera : cameras) {
        const Rect r = camera->pixelRect();
        list.PushClipRect(ImVec2(r.x, screenHeight - r.yMax()),
                          ImVec2(r.xMax(), screenHeight - r.y), true);
        for (const TextMesh* text : world.texts().items())
            if (!text->text.empty() && camera->cullingMask.Contains(text->gameObject()->layer))
                DrawText(list, font, *camera, *text, screenHeight);
        list.PopClipRect();
    }
}

}  // namespace strike
