#pragma once
// RGBA8 image made in code by the asset registry (solid colours, gradients, icons, labels).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace strike {

struct Texture {
    static constexpr std::string_view AssetType = "Texture";
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, first row is the top
    std::uint64_t gpuHandle = 0;     // the renderer's upload, 0 until drawn
};

}  // namespace strike
