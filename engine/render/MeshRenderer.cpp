/*
 * Turns a mesh renderer's mesh, material and transform into the data for one draw.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

namespace strike {

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& b) {
    b.Field("mesh", &MeshRenderer::mesh);
}

bool MeshRenderer::BuildDrawItem(DrawItem& out) {
    // Without a mesh, out stays untouched and false tells the caller there is nothing to draw.
    if (!mesh) return false;
    out.mesh = mesh.get();
    out.texture = material.texture.get();
    out.model = transform()->localToWorldMatrix();
    out.color = material.DrawColor();
    out.lit = material.lit;
    out.transparent = material.transparent;
    out.doubleSided = false;
    out.castShadows = castShadows;
    out.tiling = material.tiling;
    return true;
}

}  // namespace strike
