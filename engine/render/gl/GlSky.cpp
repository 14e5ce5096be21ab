/*
 * Fills the pixels still open in a camera's view by drawing three vertices with no vertex buffer,
 * so everything the shader knows arrives as uniforms. The constructor looks up the uniform
 * locations and makes the cloud noise once. Draw then derives the view's axes from the camera and
 * the rest from the settings and the optional sun.
 */
#include "engine/render/gl/GlSky.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/data/ProceduralTextures.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/GlUniforms.h"

namespace strike {
namespace {

constexpr int kCloudSize = 128;

}  // namespace

GlSky::GlSky()
    : program_(shaders::kSkyVertex, shaders::kSkyFragment, "sky"),
      clouds_(MakeNoiseTexture("Clouds", kCloudSize, 4, 5, 7)) {
    const GlProgram& p = program_;
    // Locations are matched to Uniforms by position and all are GLint, so a changed order here or
    // in the struct compiles but sends values to the wrong uniforms.
    u_ = {p.Uniform("uForward"),    p.Uniform("uRight"),        p.Uniform("uUp"),
          p.Uniform("uSkyColor"),   p.Uniform("uHorizonColor"), p.Uniform("uHillColor"),
          p.Uniform("uHillHeight"), p.Uniform("uSunDirection"), p.Uniform("uSunColor"),
          p.Uniform("uSunDisc"),    p.Uniform("uCloudCover"),   p.Uniform("uClouds"),
          p.Uniform("uExposure")};
    glGenVertexArrays(1, &vao_);
}

GlSky::~GlSky() {
    glDeleteVertexArrays(1, &vao_);
}

void GlSky::Draw(const Camera& camera, const RenderSettingsValues& s, const Light* sun,
                 GlTextureCache& textures) {
    const Transform* t = camera.transform();
    Vector3 right, up;
    if (camera.orthographic) {
        // Parallel rays: every pixel looks along forward.
        right = up = Vector3::zero();
    } else {
        // Projecting the offset to the view's corner onto each axis scales right and up to half
        // the view's extent. One unit ahead, a 90 degree vertical view at 16:9 gives lengths of
        // about 1.78 and 1.
        const Vector3 corner = camera.ViewportToWorldPoint({1, 1, 1}) - t->position();
        right = t->right() * Vector3::Dot(corner, t->right());
        up = t->up() * Vector3::Dot(corner, t->up());
    }
    glEnable(GL_DEPTH_TEST);
    // At the far plane the sky's depth equals the cleared depth of 1, which GL_LESS would reject.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    program_.Use();
    SetVector(u_.forward, t->forward());
    SetVector(u_.right, right);
    SetVector(u_.up, up);
    SetRgb(u_.skyColor, s.skyColor);
    SetRgb(u_.horizonColor, s.fogColor);
    SetRgb(u_.hillColor, s.hillColor);
    // The sine of an elevation is the height of a unit direction at that angle: 30 degrees gives
    // 0.5.
    glUniform1f(u_.hillHeight, std::sin(s.hillHeight * Mathf::Deg2Rad));
    if (sun && s.sunSize > 0) {
        SetVector(u_.sunDirection, -sun->transform()->forward());
        SetRgb(u_.sunColor, sun->color * sun->intensity);
        const float outer = s.sunSize * Mathf::Deg2Rad;
        // Cosine falls as the angle grows, so the rim comes first: a sunSize of 10 sends about
        // 0.985 and 0.990.
        glUniform2f(u_.sunDisc, std::cos(outer), std::cos(outer * 0.8f));
    } else {
        SetVector(u_.sunDirection, Vector3::up());
        SetRgb(u_.sunColor, sun ? sun->color * sun->intensity : Color::black());
        glUniform2f(u_.sunDisc, 2, 3);  // cosines no direction reaches: no disc
    }
    glUniform1f(u_.cloudCover, s.cloudCover);
    glUniform1f(u_.exposure, s.exposure);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(u_.clouds, 0);
    glBindTexture(GL_TEXTURE_2D, textures.Get(*clouds_));
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // A later depth clear would do nothing with the mask still off.
    glDepthMask(GL_TRUE);
}

}  // namespace strike
