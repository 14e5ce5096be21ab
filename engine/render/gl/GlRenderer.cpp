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

namespace strike {
namespace {

// Each renderer's uploads are tagged with its own serial (see GpuHandle.h).
std::uint32_t NextSerial() {
    static std::atomic<std::uint32_t> next{1};
    return next++;
}

void SetMatrix(GLint location, const Matrix4x4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, m.data());
}

void SetColor(GLint location, const Color& c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}
void SetRgb(GLint location, const Color& c) {
    glUniform3f(location, c.r, c.g, c.b);
}
void SetVector(GLint location, const Vector3& v) {
    glUniform3f(location, v.x, v.y, v.z);
}

// Normals follow the inverse transpose, so non-uniform scale keeps them perpendicular.
void SetNormalMatrix(GLint location, const Matrix4x4& model) {
    const Matrix4x4 n = model.inverse().transpose();
    float m3[9];
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) m3[c * 3 + r] = n(r, c);
    glUniformMatrix3fv(location, 1, GL_FALSE, m3);
}

struct PixelBox {
    GLint x, y;
    GLsizei width, height;
};

PixelBox ToPixels(const Rect& r) {
    const auto x0 = static_cast<GLint>(std::lround(r.x));
    const auto y0 = static_cast<GLint>(std::lround(r.y));
    return {x0, y0, static_cast<GLsizei>(std::lround(r.x + r.width)) - x0,
            static_cast<GLsizei>(std::lround(r.y + r.height)) - y0};
}

}  // namespace

GlRenderer::GlRenderer()
    : serial_(NextSerial()),
      surface_(shaders::kSurfaceVertex, shaders::kSurfaceFragment, "surface"),
      particle_(shaders::kParticleVertex, shaders::kParticleFragment, "particle"),
      sky_(shaders::kSkyVertex, shaders::kSkyFragment, "sky"),
      meshes_(serial_),
      textures_(serial_) {
    const auto scene = [](const GlProgram& p) {
        return SceneUniforms{p.Uniform("uView"),     p.Uniform("uProjection"),
                             p.Uniform("uTexture"),  p.Uniform("uFogMode"),
                             p.Uniform("uFogColor"), p.Uniform("uFogParams")};
    };
    surfaceScene_ = scene(surface_);
    particleScene_ = scene(particle_);
    surfaceUniforms_ = {surface_.Uniform("uModel"),          surface_.Uniform("uNormalMatrix"),
                        surface_.Uniform("uColor"),          surface_.Uniform("uLit"),
                        surface_.Uniform("uAmbient"),        surface_.Uniform("uLightCount"),
                        surface_.Uniform("uLightDirection"), surface_.Uniform("uLightColor")};
    skyUniforms_ = {sky_.Uniform("uForward"), sky_.Uniform("uRight"), sky_.Uniform("uUp")};
    glGenVertexArrays(1, &emptyVao_);
}

GlRenderer::~GlRenderer() {
    glDeleteVertexArrays(1, &emptyVao_);
}

void GlRenderer::BeginFrame(int width, int height) {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::DrawCamera(const Camera& camera, const RenderQueue& queue,
                            const RenderWorld& world) {
    const PixelBox box = ToPixels(camera.pixelRect());
    if (!ready() || box.width <= 0 || box.height <= 0) return;
    glViewport(box.x, box.y, box.width, box.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x, box.y, box.width, box.height);
    ClearViewport(camera);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // meshes wind clockwise seen from outside
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE0);
    SetSceneUniforms(particle_, particleScene_, camera, world);
    SetSceneUniforms(surface_, surfaceScene_, camera, world);
    SetLights(world);

    glDisable(GL_BLEND);
    for (const DrawItem& item : queue.opaque) DrawSurface(item);

    // Blended layers test against the opaque depth but do not hide each other.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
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
        case CameraClearFlags::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawSky(camera);
            break;
        case CameraClearFlags::SolidColor: {
            const Color& c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
}

void GlRenderer::DrawSky(const Camera& camera) {
    const Transform* t = camera.transform();
    const Vector3 corner = camera.ViewportToWorldPoint({1, 1, 1}) - t->position();
    const float tanY = Vector3::Dot(corner, t->up()), tanX = Vector3::Dot(corner, t->right());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    sky_.Use();
    SetVector(skyUniforms_.forward, t->forward());
    SetVector(skyUniforms_.right, t->right() * tanX);
    SetVector(skyUniforms_.up, t->up() * tanY);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlRenderer::SetSceneUniforms(GlProgram& program, const SceneUniforms& u, const Camera& camera,
                                  const RenderWorld& world) {
    program.Use();
    SetMatrix(u.view, camera.worldToCameraMatrix());
    SetMatrix(u.projection, camera.projectionMatrix());
    glUniform1i(u.texture, 0);
    const RenderSettingsValues& s = world.settings();
    glUniform1i(u.fogMode, s.fog ? static_cast<int>(s.fogMode) + 1 : 0);
    SetRgb(u.fogColor, s.fogColor);
    glUniform3f(u.fogParams, s.fogDensity, s.fogStartDistance, s.fogEndDistance);
}

void GlRenderer::SetLights(const RenderWorld& world) {
    float directions[shaders::kMaxLights * 3] = {};
    float colors[shaders::kMaxLights * 3] = {};
    int count = 0;
    for (const Light* light : world.lights().items()) {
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
    surface_.Use();
    SetRgb(surfaceUniforms_.ambient, world.settings().ambientLight);
    glUniform1i(surfaceUniforms_.lightCount, count);
    glUniform3fv(surfaceUniforms_.lightDirection, shaders::kMaxLights, directions);
    glUniform3fv(surfaceUniforms_.lightColor, shaders::kMaxLights, colors);
}

void GlRenderer::DrawSurface(const DrawItem& item) {
    const GlMesh& mesh = meshes_.Get(*item.mesh);
    if (mesh.indexCount == 0) return;
    surface_.Use();
    if (item.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    SetMatrix(surfaceUniforms_.model, item.model);
    SetNormalMatrix(surfaceUniforms_.normalMatrix, item.model);
    SetColor(surfaceUniforms_.color, item.color);
    glUniform1i(surfaceUniforms_.lit, item.lit ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, item.texture ? textures_.Get(*item.texture) : textures_.white());
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

void GlRenderer::DrawParticles(const DrawItem& item, const Camera& camera) {
    particle_.Use();
    glDisable(GL_CULL_FACE);
    glBindTexture(GL_TEXTURE_2D,
                  item.texture ? textures_.Get(*item.texture) : textures_.particleDot());
    const Transform* t = camera.transform();
    billboards_.Draw(*item.particles, t->right(), t->up());
}

}  // namespace strike
