#pragma once
// GLSL 3.30 sources of the 3D passes: lit or unlit surfaces, particle billboards and the sky.
namespace strike::shaders {

extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

constexpr int kMaxLights = 4;

}  // namespace strike::shaders
