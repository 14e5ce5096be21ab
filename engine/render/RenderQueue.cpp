#include "engine/render/RenderQueue.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"

namespace strike {

void RenderQueue::Build(const Camera& camera, RenderWorld& world) {
    opaque.clear();
    transparent.clear();
    const Transform* eye = camera.transform();
    const Vector3 eyePosition = eye->position(), eyeForward = eye->forward();
    const auto depthOf = [&](const Vector3& p) {
        return Vector3::Dot(p - eyePosition, eyeForward);
    };
    const auto seen = [&](const Component* c) {
        return camera.cullingMask.Contains(c->gameObject()->layer);
    };

    for (Renderer* r : world.renderers().items()) {
        DrawItem item;
        if (!seen(r) || !r->BuildDrawItem(item)) continue;
        item.viewDepth = depthOf(item.model.GetPosition());
        (item.transparent ? transparent : opaque).push_back(item);
    }
    for (ParticleSystem* ps : world.particleSystems().items()) {
        if (!seen(ps) || ps->particleCount() == 0) continue;
        DrawItem item;
        item.particles = ps;
        item.texture = ps->texture.get();
        item.lit = false;
        item.transparent = true;
        item.doubleSided = true;
        item.viewDepth = depthOf(ps->transform()->position());
        transparent.push_back(item);
    }
    std::stable_sort(
        transparent.begin(), transparent.end(),
        [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });
}

}  // namespace strike
