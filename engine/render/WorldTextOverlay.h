#pragma once
// Draws the enabled TextMeshes as ImGui text over the 3D image: each camera that sees a
// text's layer shows it at its projected position and size, clipped to that camera's
// viewport. Call inside an ImGui frame, before the interface draws, so interface panels
// cover world texts.
#include <vector>

struct ImFont;

namespace strike {

class Camera;
class RenderWorld;

void DrawWorldTexts(const std::vector<Camera*>& cameras, RenderWorld& world, ImFont* font);

}  // namespace strike
