#pragma once
// GPU copies of textures, made on first use and kept until the window closes, plus the two
// built-in ones: plain white (untextured surfaces) and a soft dot (default particles).
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace strike {

struct Texture;

class GlTextureCache {
  public:
    explicit GlTextureCache(std::uint32_t deviceSerial);
    ~GlTextureCache();  // the GL context must still be current
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL texture name of `tex`, uploaded now if needed; white for invalid pixel data
    // (reported once).
    GLuint Get(Texture& tex);
    GLuint white() const { return white_; }
    GLuint particleDot() const { return dot_; }

  private:
    std::uint32_t serial_;
    std::vector<GLuint> textures_;  // by slot; built-ins are not in here
    GLuint white_ = 0;
    GLuint dot_ = 0;
};

}  // namespace strike
