/*
 * Makes one type registry call per render component and keeps nothing from it, since the call is
 * wanted for its registering effect. Renderer has its own entry beside MeshRenderer and
 * SpriteRenderer; a new component type needs a line here.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/TextMesh.h"

namespace strike {

void RegisterRenderTypes() {
    TypeRegistry::Of<Camera>();
    TypeRegistry::Of<Renderer>();
    TypeRegistry::Of<MeshRenderer>();
    TypeRegistry::Of<SpriteRenderer>();
    TypeRegistry::Of<Light>();
    TypeRegistry::Of<SceneRenderSettings>();
    TypeRegistry::Of<ParticleSystem>();
    TypeRegistry::Of<TextMesh>();
    TypeRegistry::Of<StaticBatch>();
}

}  // namespace strike
