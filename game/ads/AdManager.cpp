/*
 * Holds the advertising settings as reflected fields and overwrites them from the current
 * configuration in Awake.
 */
#include "game/ads/AdManager.h"

#include "engine/core/PersistentSingleton.h"
#include "engine/data/Config.h"

namespace strike {

void AdManager::Reflect(TypeBuilder<AdManager>& b) {
    STRIKE_FIELDS(b, TestMode, AppId, VideoId, CustomId, BannerId);
}

AdManager& AdManager::single() {
    return PersistentSingleton(instance, "AdManager");
}

void AdManager::Awake() {
    const Config& config = Config::Current();
    // The field's own value is passed as the default, so a key absent from the configuration
    // leaves the field as it was.
    TestMode = config.GetBool("adTestMode", TestMode);
    AppId = config.GetString("adAppId", AppId);
    VideoId = config.GetString("adVideoId", VideoId);
    CustomId = config.GetString("adCustomId", CustomId);
    BannerId = config.GetString("adBannerId", BannerId);
}

}  // namespace strike
