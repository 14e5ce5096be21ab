/*
 * Turns the world's renderers and particle systems into sorted draw lists for one camera. A
 * candidate first passes a layer test, then gets a bounding sphere and a depth, and is tested
 * against the view frustum before it joins a visible list. The spheres must err on the large side,
 * since one too small would make an object vanish while part of it is still on screen.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/Mesh.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/ViewFrustum.h"

namespace strike {
namespace {

// The world sphere around a mesh's box under `model` (the largest axis scale covers any
// rotation).
void SetBounds(DrawItem& item) {
    const Mesh& mesh = *item.mesh;
    const Vector3 centre = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
    const float halfDiagonal = ((mesh.boundsMax - mesh.boundsMin) * 0.5f).magnitude();
    // A column's length is the scale along that axis. A 2 x 2 x 2 box has half diagonal 1.73; with
    // axis scales 1, 3, 1 the radius becomes 5.2.
    float scale = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const Vector4 c = item.model.GetColumn(axis);
        scale = std::max(scale, std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z));
    }
    item.boundsCenter = item.model.MultiplyPoint3x4(centre);
    item.boundsRadius = halfDiagonal * scale;
}

// How far a particle can drift from its emitter: speed over a life, and the fall.
float ParticleReach(const ParticleSystem& ps) {
    // Absolute values keep a negative speed or gravity from shrinking the reach. Radius 1, speed
    // 2, life 3, gravity 1 and size 0.5 give 1 + 6 + 44.1 + 0.5 = 51.6.
    const float t = ps.startLifetime;
    return ps.shape.radius + std::fabs(ps.startSpeed) * t +
           0.5f * 9.81f * std::fabs(ps.gravityModifier) * t * t + ps.startSize;
}

}  // namespace

void RenderQueue::Build(const Camera& camera, RenderWorld& world) {
    opaque.clear();
    transparent.clear();
    casters.clear();
    const Transform* eye = camera.transform();
    const Vector3 eyePosition = eye->position(), eyeForward = eye->forward();
    const ViewFrustum view =
        ViewFrustum::FromMatrix(camera.projectionMatrix() * camera.worldToCameraMatrix());
    const auto depthOf = [&](const Vector3& p) {
        return Vector3::Dot(p - eyePosition, eyeForward);
    };
    const auto seen = [&](const Component* c) {
        return camera.cullingMask.Contains(c->gameObject()->layer);
    };

    for (Renderer* r : world.renderers().items()) {
        DrawItem item;
        // SetBounds reads item.mesh unchecked, so a renderer must have set it whenever
        // BuildDrawItem returns true.
        if (!seen(r) || !r->BuildDrawItem(item)) continue;
        SetBounds(item);
        item.viewDepth = depthOf(item.boundsCenter);
        // Must stay ahead of the frustum test, which would drop casters outside the view. The item
        // is copied, so its bounds and depth are filled in first.
        if (!item.transparent && item.castShadows) casters.push_back(item);
        if (!view.Intersects(item.boundsCenter, item.boundsRadius)) continue;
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
        item.boundsCenter = ps->transform()->position();
        item.boundsRadius = ParticleReach(*ps);
        if (!view.Intersects(item.boundsCenter, item.boundsRadius)) continue;
        item.viewDepth = depthOf(item.boundsCenter);
        transparent.push_back(item);
    }
    // Near to far by the far side of each shape: big ground drawn last fills only the
    // pixels nothing nearer took.
    const auto farSide = [&](const DrawItem& d) {
        // A crate of radius 1 at distance 10 scores 11, ground of radius 100 at distance 5 scores
        // 105, so the crate is drawn first.
        return (d.boundsCenter - eyePosition).magnitude() + d.boundsRadius;
    };
    std::stable_sort(opaque.begin(), opaque.end(),
                     [&](const DrawItem& a, const DrawItem& b) { return farSide(a) < farSide(b); });
    // At equal depth the stable sort keeps insertion order: renderers before particle systems,
    // each in the order they were enabled.
    std::stable_sort(
        transparent.begin(), transparent.end(),
        [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });
}

}  // namespace strike
