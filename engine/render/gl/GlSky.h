#pragma once
// The sky behind a camera's world: a gradient from the fog colour at the horizon to the sky
// colour overhead, the sun's disc and glow, far hills and a layer of clouds, all from the
// scene's RenderSettings. Drawn after the opaque surfaces at the far plane, so only the
// pixels they left open are shaded.
#include <epoxy/gl.h>

#include <memory>

#include "engine/render/gl/GlProgram.h"

namespace strike {

class Camera;
class GlTextureCache;
class Light;
struct RenderSettingsValues;
struct Texture;

class GlSky {
  public:
    GlSky();
    ~GlSky();  // the GL context must still be current
    GlSky(const GlSky&) = delete;
    GlSky& operator=(const GlSky&) = delete;

    bool ready() const { return program_.valid(); }
    // `sun` may be null (no disc then). Leaves blending as it was and depth writes on; the
    // cloud noise is uploaded through `textures` on first use.
    void Draw(const Camera& camera, const RenderSettingsValues& settings, const Light* sun,
              GlTextureCache& textures);

  private:
    GlProgram program_;
    struct Uniforms {
        GLint forward = -1, right = -1, up = -1;
        GLint skyColor = -1, horizonColor = -1, hillColor = -1, hillHeight = -1;
        GLint sunDirection = -1, sunColor = -1, sunDisc = -1;
        GLint cloudCover = -1, clouds = -1, exposure = -1;
    } u_;
    GLuint vao_ = 0;  // core profile draws need a bound vertex array, even this one
    std::shared_ptr<Texture> clouds_;  // tiling noise
};

}  // namespace strike
