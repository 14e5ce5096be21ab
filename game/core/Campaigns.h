#pragma once
// The four campaigns, each identified by its mission scene.
#include <string_view>

#include "game/core/PrefKeys.h"

namespace strike {

struct Campaign {
    std::string_view missionScene;
    const IntKey& currentLevelKey;   // the level the mission scene plays
    const NumberedIntKey& starsKey;  // stars of level N
    // A fixed kill target with every enemy placed at its own spawn marker, instead of the
    // level formula and the pack's own positions.
    bool special;
};

// The campaign whose mission scene has exactly this name, or null.
const Campaign* FindCampaign(std::string_view sceneName);

}  // namespace strike
