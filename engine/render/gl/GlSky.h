#pragma once
// The sky behind a camera's world: a gradient from the fog colour at the horizon to the sky
// colour overhead, the sun's disc and glow, far hills and a layer of clouds, all from the
// scene's RenderSettings. Drawn after the opaque surfaces at the far plane, so only the
// pixels they left open are shaded.
#include <epoxy/gl.h>

#include "engine/render/gl/GlProgram.h"

namespace strike {

class Camera;
class Light;
struct RenderSettingsValues;

class GlSky {
  public:
    GlSky();
    ~GlSky();  // the GL context must still be current
    GlSky(const GlSky&) = delete;
    GlSky& operator=(const GlSky&) = delete;

    bool ready() const { return program_.valid(); }
    // `sun` may be null (no disc then). Leaves depth writes off and blending as it was.
    void Draw(const Camera& camera, const RenderSettingsValues& settings, const Light* sun);

  private:
    GlProgram program_;
    struct Uniforms {
        GLint forward = -1, right = -1, up = -1;
        GLint skyColor = -1, horizonColor = -1, hillColor = -1, hillHeight = -1;
        GLint sunDirection = -1, sunColor = -1, sunDisc = -1;
        GLint cloudCover = -1, clouds = -1, exposure = -1;
    } u_;
    GLuint vao_ = 0;     // core profile draws need a bound vertex array, even this one
    GLuint clouds_ = 0;  // tiling noise
};

}  // namespace strike
