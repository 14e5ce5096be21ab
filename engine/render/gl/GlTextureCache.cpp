#include "engine/render/gl/GlTextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Texture.h"
#include "engine/render/gl/GpuHandle.h"

namespace strike {
namespace {

GLuint Upload(int width, int height, const std::uint8_t* rgba) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    // The nearest mip level, filtered: half the texel reads of blending two levels, which
    // software GL feels on every pixel, for a barely visible step between levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

// White with alpha falling smoothly from the centre to the rim.
std::vector<std::uint8_t> SoftDot(int size) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size * 4), 255);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            rgba[static_cast<std::size_t>((y * size + x) * 4 + 3)] =
                static_cast<std::uint8_t>(255.0f * fade * fade);
        }
    return rgba;
}

}  // namespace

GlTextureCache::GlTextureCache(std::uint32_t deviceSerial) : serial_(deviceSerial) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = Upload(1, 1, white);
    constexpr int kDotSize = 64;
    dot_ = Upload(kDotSize, kDotSize, SoftDot(kDotSize).data());
}

GlTextureCache::~GlTextureCache() {
    std::erase(textures_, white_);  // the stand-ins for bad textures
    textures_.push_back(white_);
    textures_.push_back(dot_);
    glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
}

GLuint GlTextureCache::Get(Texture& tex) {
    if (auto slot = GpuSlot(tex.gpuHandle, serial_, textures_.size())) return textures_[*slot];
    GLuint name = white_;
    const auto expected = static_cast<std::size_t>(std::max(tex.width, 0)) *
                          static_cast<std::size_t>(std::max(tex.height, 0)) * 4;
    if (tex.width <= 0 || tex.height <= 0 || tex.rgba.size() != expected)
        Log::Error("texture \"" + tex.name + "\" is not drawn: " + std::to_string(tex.width) +
                   " x " + std::to_string(tex.height) + " does not match its " +
                   std::to_string(tex.rgba.size()) + " bytes");
    else
        name = Upload(tex.width, tex.height, tex.rgba.data());
    // The white stand-in takes a slot too, so a bad texture is reported only once.
    textures_.push_back(name);
    tex.gpuHandle = MakeGpuHandle(serial_, textures_.size() - 1);
    return name;
}

}  // namespace strike
