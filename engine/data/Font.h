#pragma once
// A font file found on the system. The windowed runner loads it into its text atlas.
#include <string>
#include <string_view>

namespace strike {

struct Font {
    static constexpr std::string_view AssetType = "Font";
    std::string name;
    std::string path;   // empty when no such font is installed
    int faceIndex = 0;  // index inside a .ttc collection
    bool hasChinese = false;
};

}  // namespace strike
