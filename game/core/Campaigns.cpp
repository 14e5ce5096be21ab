/*
 * Finds a mission scene's campaign by a linear, case-sensitive search of a fixed table.
 */
#include "game/core/Campaigns.h"

#include <array>

namespace strike {

const Campaign* FindCampaign(std::string_view sceneName) {
    // Static because callers receive a pointer into this table and may keep it after the call.
    static const std::array<Campaign, 4> campaigns{{
        {"GamePlay1", keys::currentLevel, keys::level, false},
        {"GamePlay2", keys::HcurrentLevel, keys::Hlevel, true},
        {"GamePlaySnow", keys::SnowcurrentLevel, keys::Slevel, false},
        {"GamePlayItaly", keys::ItalycurrentLevel, keys::Ilevel, false},
    }};
    for (const Campaign& c : campaigns)
        if (c.missionScene == sceneName) return &c;
    return nullptr;
}

}  // namespace strike
