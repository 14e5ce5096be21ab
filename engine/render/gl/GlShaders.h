#pragma once
// GLSL 3.30 sources of the 3D passes: lit or unlit surfaces, the sun's shadow depth, particle
// billboards, the sky, and the pass that puts an off-screen 3D image on the window.
namespace strike::shaders {

extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kPresentVertex;
extern const char* const kPresentFragment;
extern const char* const kPresentMultisampleFragment;

constexpr int kMaxLights = 4;

}  // namespace strike::shaders
