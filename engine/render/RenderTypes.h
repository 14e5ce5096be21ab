#pragma once

namespace strike {

// Registers the render components (Camera, MeshRenderer, SpriteRenderer, Light,
// SceneRenderSettings, ParticleSystem, TextMesh) with the type registry.
void RegisterRenderTypes();

}  // namespace strike
