/*
 * Publishes the material's fields and the shadow flag to the type system under fixed names, and
 * keeps the component listed in RenderWorld's renderers for as long as it is enabled.
 */
#include "engine/render/Renderer.h"

#include "engine/core/EngineContext.h"
#include "engine/render/RenderWorld.h"

namespace strike {

void Renderer::Reflect(TypeBuilder<Renderer>& b) {
    b.Field("material.color", &Renderer::material, &Material::color);
    b.Field("material.tintColor", &Renderer::material, &Material::tintColor);
    b.Field("material.texture", &Renderer::material, &Material::texture);
    b.Field("material.lit", &Renderer::material, &Material::lit);
    b.Field("material.transparent", &Renderer::material, &Material::transparent);
    b.Field("material.tiling", &Renderer::material, &Material::tiling);
    b.Field("castShadows", &Renderer::castShadows);
}

void Renderer::OnEnable() {
    engine().GetSystem<RenderWorld>().renderers().Add(this);
}

void Renderer::OnDisable() {
    // The lookup may give null, and then there is no list left to leave.
    if (RenderWorld* world = engine().FindSystem<RenderWorld>()) world->renderers().Remove(this);
}

}  // namespace strike
