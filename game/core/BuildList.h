#pragma once
// The scenes of the game by build position; "garage" is loaded by name only.
#include <string>
#include <vector>

namespace strike {

// The menu scene "Main", which start-up and the menu buttons load by position.
inline constexpr int kMenuBuildPosition = 1;

inline std::vector<std::string> GameBuildList() {
    return {"Notice",        "Main",      "GamePlay1",   "GamePlay2", "GamePlaySnow",
            "GamePlayItaly", "EasyLevel", "NormalLevel", "HardLevel", "HellLevel"};
}

}  // namespace strike
