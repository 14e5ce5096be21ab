/*
 * Turns a sprite into a draw item: one shared quad, stretched to `size` and placed by the object's
 * transform. Awake repairs the size before BuildDrawItem uses it as a scale.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Primitives.h"

namespace strike {
namespace {

Mesh* SpriteQuad() {
    // Built on the first call and then shared; the static keeps ownership, so callers must not
    // delete the pointer.
    static const std::shared_ptr<Mesh> quad = MakeQuad();
    return quad.get();
}

}  // namespace

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& b) {
    b.Field("sprite", &SpriteRenderer::sprite);
    b.Field("color", &SpriteRenderer::color);
    b.Field("size", &SpriteRenderer::size);
}

SpriteRenderer::SpriteRenderer() {
    material.lit = false;
    material.transparent = true;
}

void SpriteRenderer::Awake() {
    // Infinity would pass the > 0 tests, hence the isfinite checks.
    if (!(std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0)) {
        Log::Warning("SpriteRenderer on " + name() + ": size must be positive, using 1 x 1");
        size = Vector2(1, 1);
    }
}

bool SpriteRenderer::BuildDrawItem(DrawItem& out) {
    out.mesh = SpriteQuad();
    out.texture = sprite ? sprite.get() : material.texture.get();
    // Size applies first, in the object's own axes: with size (2, 1), local point (0.5, 0.5, 0)
    // becomes (1, 0.5, 0) before the object's transform.
    out.model = transform()->localToWorldMatrix() * Matrix4x4::Scale({size.x, size.y, 1});
    out.color = color * material.DrawColor();
    out.lit = material.lit;
    out.transparent = material.transparent;
    out.doubleSided = true;
    out.castShadows = castShadows;
    out.tiling = material.tiling;
    return true;
}

}  // namespace strike
