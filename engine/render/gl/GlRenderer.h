#pragma once
// The OpenGL 3.3 backend of the 3D image. Per frame: Begin() sets up the image at the
// quality's render scale and anti-aliasing; for the camera that shadows are fitted to,
// DrawShadows() fills the sun's shadow map; DrawCamera() then draws each camera's queue
// (opaque surfaces near to far, the sky into what they left open, then blended surfaces and
// billboards) with its lights, ambient light, fog and exposure; End() puts the image on the
// window. Only the windowed runner makes one; it needs the window's GL context to be current
// for its whole life.
#include <cstdint>
#include <vector>

#include "engine/render/RenderQuality.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/gl/GlBillboards.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlSceneTarget.h"
#include "engine/render/gl/GlShadowMap.h"
#include "engine/render/gl/GlSky.h"
#include "engine/render/gl/GlTextureCache.h"

namespace strike {

class Camera;
class Light;
class RenderWorld;
struct DrawItem;
struct RenderQueue;

class GlRenderer {
  public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False when a shader failed to build (already logged); nothing is drawn then.
    bool ready() const;
    GlTextureCache& textures() { return textures_; }

    // Starts the frame's 3D image at `quality`. `cameras` in draw order: when the first one
    // paints its whole viewport over the whole window, that is the frame's only clear.
    void Begin(int width, int height, const RenderQualitySettings& quality,
               const std::vector<Camera*>& cameras);
    // Fits the sun's shadow map to `camera` and draws the queue's casters into it; without
    // shadows at this quality, or without a light, the frame is drawn unshadowed.
    void DrawShadows(const Camera& camera, const RenderQueue& queue, const RenderWorld& world);
    void DrawCamera(const Camera& camera, const RenderQueue& queue, const RenderWorld& world);
    void End();

    // The size the 3D image is drawn at this frame, and whether it is multisampled.
    int imageWidth() const { return target_.width(); }
    int imageHeight() const { return target_.height(); }
    int samples() const { return samples_; }
    // What the frame so far has sent to GL, the shadow pass included.
    int drawCalls() const { return drawCalls_; }
    long triangles() const { return triangles_; }

  private:
    // Locations shared by the surface and particle programs.
    struct SceneUniforms {
        GLint view = -1, projection = -1, texture = -1;
        GLint fogMode = -1, fogColor = -1, fogParams = -1, exposure = -1;
    };
    struct SurfaceUniforms {
        GLint model = -1, normalMatrix = -1, color = -1, lit = -1, doubleSided = -1;
        GLint tiling = -1, eye = -1;
        GLint ambient = -1, lightCount = -1, lightDirection = -1, lightColor = -1;
        GLint sunColor = -1, shadows = -1, shadowMap = -1, shadowMatrix = -1;
        GLint shadowOffset = -1, shadowFade = -1, shadowTexel = -1;
    };

    void ClearViewport(const Camera& camera);
    void SetSceneUniforms(GlProgram& program, const SceneUniforms& u, const Camera& camera,
                          const RenderWorld& world);
    void SetLights(const Camera& camera, const RenderWorld& world);
    void DrawSurface(const DrawItem& item);
    void DrawParticles(const DrawItem& item, const Camera& camera);

    std::uint32_t serial_;
    GlProgram surface_, particle_;
    SceneUniforms surfaceScene_, particleScene_;
    SurfaceUniforms surfaceUniforms_;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    GlBillboards billboards_;
    GlSky sky_;
    GlShadowMap shadowMap_;
    GlSceneTarget target_;
    RenderQualitySettings quality_;
    int windowWidth_ = 0, windowHeight_ = 0;
    int samples_ = 0;
    ShadowFit shadowFit_;
    bool shadowsReady_ = false;  // the map holds this frame's casters
    int drawCalls_ = 0;
    long triangles_ = 0;
};

}  // namespace strike
