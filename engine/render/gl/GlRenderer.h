#pragma once
// The OpenGL 3.3 backend of the 3D image: clears each camera's viewport, paints the sky,
// then draws the camera's queue (opaque surfaces, then blended surfaces and billboards)
// with its lights, ambient light and fog. Only the windowed runner makes one; it needs the
// window's GL context to be current for its whole life.
#include <cstdint>

#include "engine/render/gl/GlBillboards.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextureCache.h"

namespace strike {

class Camera;
class RenderWorld;
struct DrawItem;
struct Rect;
struct RenderQueue;

class GlRenderer {
  public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False when a shader failed to build (already logged); nothing is drawn then.
    bool ready() const { return surface_.valid() && particle_.valid() && sky_.valid(); }
    GlTextureCache& textures() { return textures_; }

    // Blackens the whole drawable: what no camera covers stays black.
    void BeginFrame(int width, int height);
    void DrawCamera(const Camera& camera, const RenderQueue& queue, const RenderWorld& world);

  private:
    // Locations shared by the surface and particle programs.
    struct SceneUniforms {
        GLint view = -1, projection = -1, texture = -1;
        GLint fogMode = -1, fogColor = -1, fogParams = -1;
    };
    struct SurfaceUniforms {
        GLint model = -1, normalMatrix = -1, color = -1, lit = -1;
        GLint ambient = -1, lightCount = -1, lightDirection = -1, lightColor = -1;
    };
    struct SkyUniforms {
        GLint forward = -1, right = -1, up = -1;
    };

    void ClearViewport(const Camera& camera);
    void DrawSky(const Camera& camera);
    void SetSceneUniforms(GlProgram& program, const SceneUniforms& u, const Camera& camera,
                          const RenderWorld& world);
    void SetLights(const RenderWorld& world);
    void DrawSurface(const DrawItem& item);
    void DrawParticles(const DrawItem& item, const Camera& camera);

    std::uint32_t serial_;
    GlProgram surface_, particle_, sky_;
    SceneUniforms surfaceScene_, particleScene_;
    SurfaceUniforms surfaceUniforms_;
    SkyUniforms skyUniforms_;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    GlBillboards billboards_;
    GLuint emptyVao_ = 0;  // core profile draws need a bound vertex array, even the sky's
};

}  // namespace strike
