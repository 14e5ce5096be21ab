#pragma once
// What one camera draws this frame, in order: opaque surfaces near to far (so hidden pixels
// are rejected by depth before they are shaded), then transparent surfaces and particle
// billboards from far to near so blending layers correctly. Only enabled components on
// layers in the camera's culling mask are taken, and only those whose bounds reach into its
// view; every opaque shadow caster the camera's layers hold is listed for the sun's pass,
// seen or not, since what is behind the eye can still cast into view.
#include <vector>

#include "engine/render/DrawItem.h"

namespace strike {

class Camera;
class RenderWorld;

struct RenderQueue {
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<DrawItem> casters;

    // Refills the queue for `camera`, keeping the vectors' storage between frames.
    void Build(const Camera& camera, RenderWorld& world);
};

}  // namespace strike
