#include "game/core/HeldSceneLoader.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace strike {

void HeldSceneLoader::Reflect(TypeBuilder<HeldSceneLoader>& b) {
    STRIKE_FIELDS(b, done).Method("ContinueGame", &HeldSceneLoader::ContinueGame);
}

void HeldSceneLoader::Awake() {
    StartCoroutine(LoadTarget());
}

Routine HeldSceneLoader::LoadTarget() {
    co_await WaitForSeconds(kStartDelay);
    asyncOperation = SceneManager::LoadSceneAsync(target());
    if (!asyncOperation) co_return;  // an unknown scene, logged by the scene manager
    asyncOperation->allowSceneActivation = false;
    while (true) {
        if (asyncOperation->isDone()) {
            Log::Info("load done");
            co_return;
        }
        // One call is due at a time: asking again each frame until it has run would only
        // pile up calls that all do the same.
        if (asyncOperation->progress() >= kReadyProgress && !asyncOperation->allowSceneActivation &&
            !done && !IsInvoking("ContinueGame"))
            Invoke("ContinueGame", kContinueDelay);
        co_await NextFrame();
    }
}

void HeldSceneLoader::ContinueGame() {
    if (done) return;
    done = true;
    StartCoroutine(ReleaseLater());
}

Routine HeldSceneLoader::ReleaseLater() {
    co_await WaitForSeconds(kReleaseDelay);
    if (asyncOperation) asyncOperation->allowSceneActivation = true;
}

}  // namespace strike
