#pragma once
// Where the 3D image is drawn: straight into the window at full size, or into an off-screen
// image that is either smaller (a lower render scale: fewer pixels to shade) or multisampled
// (anti-aliasing), which one full-window pass then puts on the window before the interface
// is drawn over it at the window's own resolution.
#include <epoxy/gl.h>

#include "engine/render/gl/GlProgram.h"

namespace strike {

class GlSceneTarget {
  public:
    GlSceneTarget();
    ~GlSceneTarget();  // the GL context must still be current
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;

    bool ready() const { return present_.valid() && presentSamples_.valid(); }
    // The most samples per pixel the driver offers for anti-aliasing (0: none, as on a
    // software rasteriser, where every sample is shaded).
    int maxSamples() const { return maxSamples_; }

    // Makes the image for this frame (`scale` of the window's sides, 0.25..1; `samples` 0
    // or 2..maxSamples) and binds it for drawing. Falls back to the window itself when the
    // off-screen image cannot be made.
    void Begin(int windowWidth, int windowHeight, float scale, int samples);
    // Puts the image on the window; nothing to do when it was drawn there directly.
    void Present(int windowWidth, int windowHeight);

    GLuint framebuffer() const { return direct_ ? 0 : framebuffer_; }
    int width() const { return width_; }
    int samples() const { return direct_ ? 0 : samples_; }
    int height() const { return height_; }
    // Image pixels per window pixel.
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }

  private:
    bool Rebuild(int width, int height, int samples);
    void Release();

    GlProgram present_, presentSamples_;
    GLint imageUniform_ = -1, samplesImageUniform_ = -1, samplesUniform_ = -1;
    GLuint vao_ = 0;
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int maxSamples_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;  // of the off-screen image, when there is one
    float scaleX_ = 1, scaleY_ = 1;
    bool direct_ = true;
    bool failed_ = false;  // reported once; stays direct afterwards
};

}  // namespace strike
