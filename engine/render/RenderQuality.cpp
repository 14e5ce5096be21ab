#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/RenderWorld.h"

namespace strike {
namespace {

float Checked(float v, float lo, float hi, const char* what) {
    const float fixed = std::isfinite(v) ? std::clamp(v, lo, hi) : hi;
    if (fixed != v)
        Log::Warning(std::string("RenderQuality: ") + what + " must be within " +
                     std::to_string(lo) + ".." + std::to_string(hi) + ", got " + std::to_string(v) +
                     "; using " + std::to_string(fixed));
    return fixed;
}

}  // namespace

RenderQualityValues RenderQuality::High() {
    return {};
}

RenderQualityValues RenderQuality::Low() {
    return {0.7f, false, 0.5f};
}

const RenderQualityValues& RenderQuality::values() {
    return RenderWorld::Current().quality();
}

void RenderQuality::Apply(const RenderQualityValues& v) {
    RenderQualityValues& q = RenderWorld::Current().quality();
    q.renderScale = Checked(v.renderScale, 0.25f, 1, "renderScale");
    q.shadows = v.shadows;
    q.particleBudget = Checked(v.particleBudget, 0, 1, "particleBudget");
}

}  // namespace strike
