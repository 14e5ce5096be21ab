#include "game/ads/AdManager1.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace strike {
namespace {

Ref<AdManager1> made;

}  // namespace

AdManager1& AdManager1::instance() {
    if (!made || &made->engine() != &EngineContext::Current()) {
        GameObject* holder = GameObject::Create("AdManager1");
        Object::DontDestroyOnLoad(holder);
        made = holder->AddComponent<AdManager1>();
        made->InitData();
    }
    return *made;
}

void AdManager1::UnreadableAnswer() {
    Log::Info("加载失败");
}

}  // namespace strike
