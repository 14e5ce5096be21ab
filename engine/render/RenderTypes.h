#pragma once

namespace strike {

// Registers the render components (Camera, MeshRenderer, SpriteRenderer, Light,
// SceneRenderSettings, ParticleSystem, TextMesh, StaticBatch) with the type registry.
void RegisterRenderTypes();

}  // namespace strike
