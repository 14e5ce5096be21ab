#include "game/core/AdmobStart.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/BannerControl.h"

namespace strike {

void AdmobStart::Start() {
    // Coming back to a start-up scene must not stack a second holder.
    if (!GameObject::Find(kBannerHolder)) {
        GameObject* holder = GameObject::Create(kBannerHolder);
        holder->AddComponent<BannerControl>();
        Object::DontDestroyOnLoad(holder);
    }
    SceneManager::LoadScene("Main");
}

}  // namespace strike
