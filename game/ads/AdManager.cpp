#include "game/ads/AdManager.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/data/Config.h"

namespace strike {
namespace {

Ref<AdManager> instance;

}  // namespace

void AdManager::Reflect(TypeBuilder<AdManager>& b) {
    STRIKE_FIELDS(b, TestMode, AppId, VideoId, CustomId, BannerId);
}

AdManager& AdManager::single() {
    if (!instance || &instance->engine() != &EngineContext::Current()) {
        GameObject* holder = GameObject::Create("AdManager");
        Object::DontDestroyOnLoad(holder);
        instance = holder->AddComponent<AdManager>();
    }
    return *instance;
}

void AdManager::Awake() {
    const Config& config = Config::Current();
    TestMode = config.GetBool("adTestMode", TestMode);
    AppId = config.GetString("adAppId", AppId);
    VideoId = config.GetString("adVideoId", VideoId);
    CustomId = config.GetString("adCustomId", CustomId);
    BannerId = config.GetString("adBannerId", BannerId);
}

}  // namespace strike
