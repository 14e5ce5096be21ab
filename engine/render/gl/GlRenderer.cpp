/*
 * Draws a frame's 3D image with OpenGL. Begin resets the per-frame state and lets the scene target
 * pick the framebuffer; DrawShadows may then fill the sun's map, and DrawCamera turns one camera's
 * queue into draw calls through DrawSurface, DrawParticles and the sky. Whether shadows apply
 * travels in shadowsReady_ and shadowFit_, which SetLights sends to the surface shader, so
 * DrawShadows has to run before the cameras that should show shadows. End presents the image. The
 * draw and triangle counters build up over the frame and include the shadow pass.
 */
#include "engine/render/gl/GlRenderer.h"

#include <atomic>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlUniforms.h"

namespace strike {
namespace {

constexpr int kShadowMapSize = 1024;
// Shadows reach this far along the view (then fade out over the last fifth); casters up to
// this far beyond the box toward the sun still count.
constexpr float kShadowDistance = 50;
constexpr float kCasterReach = 40;
// Only a request: the scene target may lower it or drop it, so samples_ is read back from the
// target.
constexpr int kAntiAliasSamples = 4;
// Colour textures use unit 0. The shadow map needs a unit of its own because GL rejects a draw in
// which two sampler types share one.
constexpr GLint kShadowUnit = 1;

// Each renderer's uploads are tagged with its own serial (see GpuHandle.h).
std::uint32_t NextSerial() {
    static std::atomic<std::uint32_t> next{1};
    // The atomic post-increment gives two renderers different serials even when they are created
    // on different threads. Counting starts at 1.
    return next++;
}

// Normals follow the inverse transpose, so non-uniform scale keeps them perpendicular.
void SetNormalMatrix(GLint location, const Matrix4x4& model) {
    // A model stretched by 2 along x multiplies the normal's x by 0.5 here. The result is not unit
    // length; the vertex shader normalizes it.
    const Matrix4x4 n = model.inverse().transpose();
    float m3[9];
    // Copies the upper 3 x 3 part in column order, as GL expects with GL_FALSE: n(0, 1) lands in
    // m3[3]. Translation is left out, since it must not move a direction.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) m3[c * 3 + r] = n(r, c);
    glUniformMatrix3fv(location, 1, GL_FALSE, m3);
}

struct PixelBox {
    GLint x, y;
    GLsizei width, height;
};

// Rounds the edges and takes the size from their difference, so neighbouring views meet without a
// gap or overlap. At scale 0.5, views covering 0..333 and 333..666 become 0..167 and 167..333;
// rounding each width alone would give 167 twice, one pixel too many.
PixelBox ToPixels(const Rect& r, float sx, float sy) {
    const auto x0 = static_cast<GLint>(std::lround(r.x * sx));
    const auto y0 = static_cast<GLint>(std::lround(r.y * sy));
    return {x0, y0, static_cast<GLsizei>(std::lround((r.x + r.width) * sx)) - x0,
            static_cast<GLsizei>(std::lround((r.y + r.height) * sy)) - y0};
}

// Clip space [-1, 1] to the shadow map's texture space [0, 1], depth included.
Matrix4x4 ToTextureSpace() {
    // The scale acts first, then the shift: -1 becomes -0.5 and then 0, and 1 becomes 0.5 and then
    // 1.
    return Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
}

// The first light in the list is the sun. SetLights puts that same light in slot 0, the one slot
// the surface shader shadows, so both must keep the list's order. Returns null when there are no
// lights.
const Light* SunOf(const RenderWorld& world) {
    const auto& lights = world.lights().items();
    return lights.empty() ? nullptr : lights.front();
}

}  // namespace

// Members are built in the order the class declares them. serial_ is declared ahead of the two
// caches, which take its value, and has to stay there.
GlRenderer::GlRenderer()
    : serial_(NextSerial()),
      surface_(shaders::kSurfaceVertex, shaders::kSurfaceFragment, "surface"),
      particle_(shaders::kParticleVertex, shaders::kParticleFragment, "particle"),
      meshes_(serial_),
      textures_(serial_),
      shadowMap_(kShadowMapSize) {
    const auto scene = [](const GlProgram& p) {
        return SceneUniforms{p.Uniform("uView"),     p.Uniform("uProjection"),
                             p.Uniform("uTexture"),  p.Uniform("uFogMode"),
                             p.Uniform("uFogColor"), p.Uniform("uFogParams"),
                             p.Uniform("uExposure")};
    };
    surfaceScene_ = scene(surface_);
    particleScene_ = scene(particle_);
    const GlProgram& s = surface_;
    // Filled by position: this list must follow the member order of SurfaceUniforms. Swapping two
    // entries would still compile, but send values to the wrong uniforms.
    surfaceUniforms_ = {s.Uniform("uModel"),        s.Uniform("uNormalMatrix"),
                        s.Uniform("uColor"),        s.Uniform("uLit"),
                        s.Uniform("uDoubleSided"),  s.Uniform("uTiling"),
                        s.Uniform("uEye"),          s.Uniform("uAmbient"),
                        s.Uniform("uLightCount"),   s.Uniform("uLightDirection"),
                        s.Uniform("uLightColor"),   s.Uniform("uSunColor"),
                        s.Uniform("uShadows"),      s.Uniform("uShadowMap"),
                        s.Uniform("uShadowMatrix"), s.Uniform("uShadowOffset"),
                        s.Uniform("uShadowFade"),   s.Uniform("uShadowTexel")};
}

GlRenderer::~GlRenderer() = default;

bool GlRenderer::ready() const {
    return surface_.valid() && particle_.valid() && sky_.ready() && target_.ready();
}

void GlRenderer::Begin(int width, int height, const RenderQualitySettings& quality,
                       const std::vector<Camera*>& cameras) {
    quality_ = quality;
    windowWidth_ = width;
    windowHeight_ = height;
    // Last frame's map does not count for this one; until DrawShadows succeeds, surfaces are drawn
    // fully sunlit.
    shadowsReady_ = false;
    drawCalls_ = 0;
    triangles_ = 0;
    target_.Begin(width, height, quality.renderScale, quality.antiAliasing ? kAntiAliasSamples : 0);
    samples_ = target_.samples();
    bool covered = false;
    if (!cameras.empty()) {
        const Camera& first = *cameras.front();
        const Rect r = first.pixelRect();
        // Skybox counts as painting because the sky fills what the surfaces leave open. The Depth
        // and Nothing modes keep old colour, so they need the clear below.
        const bool paints = first.clearFlags == CameraClearFlags::Skybox ||
                            first.clearFlags == CameraClearFlags::SolidColor;
        covered =
            paints && r.x <= 0 && r.y <= 0 && r.xMax() >= float(width) && r.yMax() >= float(height);
    }
    if (!covered) {
        // glClear obeys the scissor box and the depth mask, so both are reset first or parts of
        // the image would keep old contents.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, target_.width(), target_.height());
        glClearColor(0, 0, 0, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

void GlRenderer::End() {
    target_.Present(windowWidth_, windowHeight_);
}

void GlRenderer::DrawShadows(const Camera& camera, const RenderQueue& queue,
                             const RenderWorld& world) {
    const Light* sun = SunOf(world);
    if (!ready() || !quality_.shadows || !shadowMap_.ready() || !sun) return;
    shadowFit_ = ShadowFit::Fit(camera, sun->transform()->forward(), kShadowDistance,
                                shadowMap_.size(), kCasterReach);
    // DrawCamera binds no framebuffer itself, so the scene's framebuffer has to be bound again
    // once the casters are drawn; that is why it is passed along.
    const GlShadowMap::Drawn drawn =
        shadowMap_.Render(queue.casters, shadowFit_, meshes_, target_.framebuffer());
    drawCalls_ += drawn.drawCalls;
    triangles_ += drawn.triangles;
    shadowsReady_ = true;
}

void GlRenderer::DrawCamera(const Camera& camera, const RenderQueue& queue,
                            const RenderWorld& world) {
    const PixelBox box = ToPixels(camera.pixelRect(), target_.scaleX(), target_.scaleY());
    if (!ready() || box.width <= 0 || box.height <= 0) return;
    glViewport(box.x, box.y, box.width, box.height);
    glEnable(GL_SCISSOR_TEST);
    // The viewport does not limit glClear, but the scissor box does. Without it, clearing for a
    // small view would wipe the views already drawn around it.
    glScissor(box.x, box.y, box.width, box.height);
    ClearViewport(camera);

    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, which suits the sky's triangle: it lies at depth 1, the value a default
    // depth clear leaves behind.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CW);  // meshes wind clockwise seen from outside
    glCullFace(GL_BACK);
    SetSceneUniforms(particle_, particleScene_, camera, world);
    SetSceneUniforms(surface_, surfaceScene_, camera, world);
    SetLights(camera, world);

    glDisable(GL_BLEND);
    for (const DrawItem& item : queue.opaque) DrawSurface(item);
    if (camera.clearFlags == CameraClearFlags::Skybox)
        sky_.Draw(camera, world.settings(), SunOf(world), textures_);

    // Blended layers test against the opaque depth but do not hide each other.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glActiveTexture(GL_TEXTURE0);
    for (const DrawItem& item : queue.transparent) {
        if (item.particles)
            DrawParticles(item, camera);
        else
            DrawSurface(item);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void GlRenderer::ClearViewport(const Camera& camera) {
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:  // the sky paints what the surfaces leave open
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor: {
            const Color& c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        // Colour and depth both stay, so this camera's surfaces are tested against what earlier
        // cameras drew.
        case CameraClearFlags::Nothing:
            break;
    }
}

void GlRenderer::SetSceneUniforms(GlProgram& program, const SceneUniforms& u, const Camera& camera,
                                  const RenderWorld& world) {
    program.Use();
    SetMatrix(u.view, camera.worldToCameraMatrix());
    SetMatrix(u.projection, camera.projectionMatrix());
    glUniform1i(u.texture, 0);
    const RenderSettingsValues& s = world.settings();
    // Fog needs the consent of both the scene and the quality settings.
    const bool fog = s.fog && quality_.fog;
    // The shader keeps 0 for no fog, so the enum is shifted by one: value 0 is sent as 1, the
    // linear mode.
    glUniform1i(u.fogMode, fog ? static_cast<int>(s.fogMode) + 1 : 0);
    SetRgb(u.fogColor, s.fogColor);
    glUniform3f(u.fogParams, s.fogDensity, s.fogStartDistance, s.fogEndDistance);
    glUniform1f(u.exposure, s.exposure);
}

void GlRenderer::SetLights(const Camera& camera, const RenderWorld& world) {
    // Zero-filled, so unused slots upload as black, and with no light at all the sun colour sent
    // below is black too.
    float directions[shaders::kMaxLights * 3] = {};
    float colors[shaders::kMaxLights * 3] = {};
    int count = 0;
    for (const Light* light : world.lights().items()) {
        // Lights past the limit are ignored, which keeps the writes inside both arrays.
        if (count == shaders::kMaxLights) break;
        const Vector3 d = light->transform()->forward();
        const Color c = light->color * light->intensity;
        directions[count * 3 + 0] = d.x;
        directions[count * 3 + 1] = d.y;
        directions[count * 3 + 2] = d.z;
        colors[count * 3 + 0] = c.r;
        colors[count * 3 + 1] = c.g;
        colors[count * 3 + 2] = c.b;
        ++count;
    }
    const SurfaceUniforms& u = surfaceUniforms_;
    surface_.Use();
    SetVector(u.eye, camera.transform()->position());
    SetRgb(u.ambient, world.settings().ambientLight);
    glUniform1i(u.lightCount, count);
    glUniform3fv(u.lightDirection, shaders::kMaxLights, directions);
    glUniform3fv(u.lightColor, shaders::kMaxLights, colors);
    glUniform3f(u.sunColor, colors[0], colors[1], colors[2]);
    glUniform1i(u.shadows, shadowsReady_ ? 1 : 0);
    glUniform1i(u.shadowMap, kShadowUnit);
    SetMatrix(u.shadowMatrix, ToTextureSpace() * shadowFit_.viewProjection);
    // Receivers are pushed out by one and a half shadow texels, so a surface does not shade itself
    // through the map's coarse depth. A texel of 0.1 world units gives 0.15.
    glUniform1f(u.shadowOffset, shadowFit_.texelSize * 1.5f);
    // The fade takes the last fifth of the fitted distance: for 50 it starts at 40 and ends at 50.
    glUniform2f(u.shadowFade, shadowFit_.distance * 0.8f, shadowFit_.distance);
    glUniform1f(u.shadowTexel, 1.0f / float(shadowMap_.size()));
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
    // DrawSurface binds its texture without choosing a unit, so unit 0 must be active again or it
    // would replace the shadow map.
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::DrawSurface(const DrawItem& item) {
    const GlMesh& mesh = meshes_.Get(*item.mesh);
    if (mesh.indexCount == 0) return;
    const SurfaceUniforms& u = surfaceUniforms_;
    surface_.Use();
    // Set for each item, because the previous one, or a particle draw, may have left culling the
    // other way.
    if (item.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    SetMatrix(u.model, item.model);
    SetNormalMatrix(u.normalMatrix, item.model);
    SetColor(u.color, item.color);
    glUniform1i(u.lit, item.lit ? 1 : 0);
    glUniform1i(u.doubleSided, item.doubleSided ? 1 : 0);
    // Zero, negative, infinite and NaN tilings all become 0, which makes the shader use the mesh's
    // own uvs instead of dividing by the value.
    glUniform1f(u.tiling, item.tiling > 0 && std::isfinite(item.tiling) ? item.tiling : 0.0f);
    glBindTexture(GL_TEXTURE_2D, item.texture ? textures_.Get(*item.texture) : textures_.white());
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
    triangles_ += mesh.indexCount / 3;
}

void GlRenderer::DrawParticles(const DrawItem& item, const Camera& camera) {
    particle_.Use();
    glDisable(GL_CULL_FACE);
    glBindTexture(GL_TEXTURE_2D,
                  item.texture ? textures_.Get(*item.texture) : textures_.particleDot());
    const Transform* t = camera.transform();
    // The camera's right and up axes span each billboard, so particles face the camera being drawn
    // and are drawn anew for each one.
    billboards_.Draw(*item.particles, t->right(), t->up());
    ++drawCalls_;
    // Two triangles per particle; 2L makes the multiplication run in long.
    triangles_ += 2L * item.particles->particleCount();
}

}  // namespace strike
