#pragma once
// The sun's shadow map: a square depth texture drawn from the shadow box of a ShadowFit, read
// with depth comparison and filtering so each lookup is already a soft 2 x 2 blend.
#include <epoxy/gl.h>

#include <vector>

#include "engine/render/ShadowFit.h"
#include "engine/render/gl/GlProgram.h"

namespace strike {

class GlMeshCache;
struct DrawItem;

class GlShadowMap {
  public:
    explicit GlShadowMap(int size);
    ~GlShadowMap();  // the GL context must still be current
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    bool ready() const { return program_.valid() && framebuffer_ != 0; }
    int size() const { return size_; }
    GLuint texture() const { return depth_; }

    struct Drawn {
        int drawCalls = 0;
        long triangles = 0;
    };
    // Draws the depth of the casters inside the fit's box, then binds `restore` again for
    // drawing (the viewport is left for the caller to set).
    Drawn Render(const std::vector<DrawItem>& casters, const ShadowFit& fit, GlMeshCache& meshes,
                 GLuint restore);

  private:
    GlProgram program_;
    GLint lightModel_ = -1;
    GLuint framebuffer_ = 0, depth_ = 0;
    int size_;
};

}  // namespace strike
