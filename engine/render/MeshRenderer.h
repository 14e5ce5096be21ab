#pragma once
// Draws a mesh from the asset registry ("Cube", "Sphere", ...) at its object's transform.
#include "engine/core/Asset.h"
#include "engine/data/Mesh.h"
#include "engine/render/Renderer.h"

namespace strike {

class MeshRenderer : public Renderer {
    STRIKE_TYPE(MeshRenderer, Renderer)
    static void Reflect(TypeBuilder<MeshRenderer>& b);

    Asset<Mesh> mesh;

    bool BuildDrawItem(DrawItem& out) override;
};

}  // namespace strike
