#pragma once
// What one camera draws this frame, in order: opaque surfaces as submitted, then transparent
// surfaces and particle billboards from far to near so blending layers correctly. Only
// enabled components on layers in the camera's culling mask are taken.
#include <vector>

#include "engine/render/DrawItem.h"

namespace strike {

class Camera;
class RenderWorld;

struct RenderQueue {
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;

    // Refills the queue for `camera`, keeping the vectors' storage between frames.
    void Build(const Camera& camera, RenderWorld& world);
};

}  // namespace strike
