#pragma once
// The fonts the game names, found among the installed system fonts.
//   Sans     DejaVu Sans (fonts-dejavu-core)
//   Chinese  WenQuanYi Micro Hei (fonts-wqy-microhei), which covers Latin too
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/data/Font.h"

namespace strike {

const std::vector<std::string_view>& SystemFontNames();
// The font with its file under `fontRoot`, or with an empty path and a warning in the log
// when it is not installed; null for a name that is not in SystemFontNames.
std::shared_ptr<Font> FindSystemFont(std::string_view name,
                                     const std::filesystem::path& fontRoot = "/usr/share/fonts");

}  // namespace strike
