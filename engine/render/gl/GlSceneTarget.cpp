/*
 * Chooses each frame between drawing into the window and into an off-screen image, and copies the
 * latter to the window at the end. Begin settles size and sample count, has Rebuild make the image
 * when needed, and leaves the chosen framebuffer bound; Present must follow once the scene is
 * drawn. direct_ records the choice for both calls, while failed_ makes a failed build permanent,
 * so it is not retried every frame.
 */
#include "engine/render/gl/GlSceneTarget.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/gl/GlShaders.h"

namespace strike {

GlSceneTarget::GlSceneTarget()
    : present_(shaders::kPresentVertex, shaders::kPresentFragment, "present"),
      presentSamples_(shaders::kPresentVertex, shaders::kPresentMultisampleFragment,
                      "present multisampled") {
    imageUniform_ = present_.Uniform("uImage");
    samplesImageUniform_ = presentSamples_.Uniform("uImage");
    samplesUniform_ = presentSamples_.Uniform("uSamples");
    glGenVertexArrays(1, &vao_);
    // A software rasteriser shades every sample: anti-aliasing there would cost more than
    // the whole rest of the frame, so it is only offered on graphics hardware.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, from which a std::string must not be built.
    const std::string name = renderer ? renderer : "";
    const bool software = name.find("llvmpipe") != std::string::npos ||
                          name.find("softpipe") != std::string::npos ||
                          name.find("Software") != std::string::npos;
    // On a software rasteriser maxSamples_ stays 0, so Begin turns every sample request into 0.
    if (!software) glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    if (software) Log::Info("render target: no anti-aliasing on the software rasteriser " + name);
}

GlSceneTarget::~GlSceneTarget() {
    Release();
    glDeleteVertexArrays(1, &vao_);
}

void GlSceneTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a repeated Release harmless.
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = samples_ = 0;
}

// Size and sample count are stored only once the framebuffer is complete. On failure everything
// made here is freed again and the members stay 0.
bool GlSceneTarget::Rebuild(int width, int height, int samples) {
    Release();
    const GLenum kind = samples > 0 ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D;
    glGenTextures(1, &color_);
    glBindTexture(kind, color_);
    if (samples > 0) {
        // The last argument fixes the sample positions, which GL requires when a multisampled
        // texture shares a framebuffer with a renderbuffer.
        glTexImage2DMultisample(kind, samples, GL_RGBA8, width, height, GL_TRUE);
    } else {
        glTexImage2D(kind, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // GL's default minifying filter expects mipmaps, and without them this texture would be
        // incomplete. Multisampled textures accept no filter settings.
        glTexParameteri(kind, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(kind, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(kind, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(kind, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(kind, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // With 0 samples this is plain storage, so one call serves both kinds and depth always matches
    // the colour image's sample request.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, kind, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    samples_ = samples;
    return true;
}

void GlSceneTarget::Begin(int windowWidth, int windowHeight, float scale, int samples) {
    // std::clamp would let NaN through, so a scale that is not finite becomes 1 first.
    scale = std::clamp(std::isfinite(scale) ? scale : 1.0f, 0.25f, 1.0f);
    samples = samples >= 2 ? std::min(samples, maxSamples_) : 0;
    // The driver's limit can bring a valid request down to 1, which smooths nothing and counts as
    // 0.
    if (samples < 2) samples = 0;
    // At least one pixel, since a minimized window can report a size of 0. A width of 1280 at
    // scale 0.5 gives 640.
    const int w = std::max(1, static_cast<int>(std::lround(windowWidth * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(windowHeight * scale)));
    direct_ = failed_ || (samples == 0 && w == windowWidth && h == windowHeight);
    if (!direct_ && (w != width_ || h != height_ || samples != samples_) &&
        !Rebuild(w, h, samples)) {
        Log::Warning("render target: no off-screen image of " + std::to_string(w) + " x " +
                     std::to_string(h) + "; drawing at the window's size without anti-aliasing");
        failed_ = direct_ = true;
    }
    // Release also zeroes the size, so the window's size is filled in after it.
    if (direct_) Release();
    width_ = direct_ ? windowWidth : width_;
    height_ = direct_ ? windowHeight : height_;
    // Taken from the rounded size, not from `scale`: 1001 pixels at 0.5 become 501, a ratio of
    // about 0.5005, so a full-window view still ends exactly at the image's edge.
    scaleX_ = windowWidth > 0 ? float(width_) / float(windowWidth) : 1.0f;
    scaleY_ = windowHeight > 0 ? float(height_) / float(windowHeight) : 1.0f;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer());
}

void GlSceneTarget::Present(int windowWidth, int windowHeight) {
    if (direct_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    if (samples_ > 0) {
        presentSamples_.Use();
        glUniform1i(samplesImageUniform_, 0);
        glUniform1i(samplesUniform_, samples_);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, color_);
    } else {
        present_.Use();
        glUniform1i(imageUniform_, 0);
        glBindTexture(GL_TEXTURE_2D, color_);
    }
    // The vertex shader reads no attributes, but a core profile still refuses to draw without a
    // vertex array bound.
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(samples_ > 0 ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D, 0);
}

}  // namespace strike
