/*
 * Handles the free-coin panel: mouse presses and releases become a ray hit, and the hit object's
 * name picks the action in OnButton. Popups are driven by state rather than by the buttons alone:
 * the show flags and the two stored once-only marks are applied by ApplyDisplayRules at the end of
 * every Update. The like reward is paid later, through an Invoke of LikeReward.
 */
#include "game/menus/FreeCoinsMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Config.h"
#include "engine/input/Application.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/PrefKeys.h"
#include "game/menus/MenuRay.h"
#include "game/menus/SoundController.h"
#include "game/menus/TotalCoins.h"

namespace strike {
namespace {

// Tolerates a reference that is unset or whose object is gone, so a panel lacking some of its
// parts still works.
void Show(const Ref<GameObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

}  // namespace

void FreeCoinsMenu::Reflect(TypeBuilder<FreeCoinsMenu>& b) {
    STRIKE_FIELDS(b, uiCamera, menuButtonRenders, buttonTexture, MainUI, RewardPopup, dailyCoins,
                  shareCoins, likeCoins, rewardImages, FBlikeButton, Add1000Coins, notAvailable,
                  FacebookShare, Add5000Coins, shareNotAvailable, likeDispearState, showShareReward,
                  showDailyReward, isDrag)
        .Method("LikeReward", &FreeCoinsMenu::LikeReward);
}

void FreeCoinsMenu::Start() {
    // Brings back the mark of an earlier session, so a like reward already paid is not offered
    // again.
    likeDispearState = ReadPref(keys::FBlikeDispear);
}

void FreeCoinsMenu::Update() {
    if (Input::GetMouseButtonDown(0)) Press();
    if (Input::GetMouseButtonUp(0) && !isDrag) Release();
    if (Input::backKeyDown()) BackToMainMenu();
    // Runs after the input, so a flag cleared by a button takes effect in the same frame.
    ApplyDisplayRules();
}

void FreeCoinsMenu::OnGUI() {
    RefreshDrag(isDrag);
}

void FreeCoinsMenu::Press() {
    if (!MenuRaycast(uiCamera, hit)) return;
    const std::string& name = hit.collider->gameObject()->name;
    Log::Info("mouse hit on " + name);
    if (name == "Back") ShowButtonSprites(menuButtonRenders, buttonTexture, 0);
}

void FreeCoinsMenu::Release() {
    // Done before the ray, so a press on "Back" that is released over empty space still gets its
    // normal sprite back.
    ShowButtonSprites(menuButtonRenders, buttonTexture, kNoButtonPressed);
    if (!MenuRaycast(uiCamera, hit)) return;
    // The click sounds for whatever collider the ray hits, even one whose name OnButton ignores.
    if (SoundController::Static) SoundController::Static->PlayClickSound();
    OnButton(hit.collider->gameObject()->name);
}

void FreeCoinsMenu::OnButton(const std::string& name) {
    if (name == "YES") {
        Show(RewardPopup, false);
        for (const Ref<GameObject>* image : {&dailyCoins, &shareCoins, &likeCoins})
            Show(*image, false);
        for (const Ref<GameObject>& image : rewardImages) Show(image, false);
        // Both flags have to be cleared as well as the images hidden; otherwise ApplyDisplayRules
        // would reopen the popup in this same frame.
        showShareReward = false;
        showDailyReward = false;
    } else if (name == "Back") {
        BackToMainMenu();
    } else if (name == "FacebookLike") {
        // Paid once: a second press while the reward is on its way pays nothing more.
        if (likeDispearState == 1 || IsInvoking("LikeReward")) return;
        Application::OpenURL(Config::Current().GetString("socialPageUrl"));
        Invoke("LikeReward", kLikeDelay);
    }
}

void FreeCoinsMenu::LikeReward() {
    Show(RewardPopup, true);
    Show(likeCoins, true);
    // Set in memory and in the preferences: the field blocks another press and swaps the buttons
    // now, the stored value does so after a restart.
    likeDispearState = 1;
    WritePref(keys::FBlikeDispear, 1);
    TotalCoins::AddCoins(kLikeReward);
}

void FreeCoinsMenu::BackToMainMenu() {
    Show(MainUI, true);
    gameObject()->SetActive(false);
}

void FreeCoinsMenu::ApplyDisplayRules() {
    // The share reward wins when both flags are set. It clears the daily flag, so the block below
    // is skipped and the daily popup is dropped, not queued.
    if (showShareReward) {
        Show(RewardPopup, true);
        Show(shareCoins, true);
        showDailyReward = false;
        Show(dailyCoins, false);
    }
    if (showDailyReward) {
        Show(RewardPopup, true);
        Show(dailyCoins, true);
    }
    if (likeDispearState == 1) {
        Show(notAvailable, true);
        Show(FBlikeButton, false);
        Show(Add1000Coins, false);
    }
    // Read every frame instead of cached, so a share recorded elsewhere swaps these buttons
    // without reopening the panel.
    if (ReadPref(keys::FBShareAlready) == 1) {
        Show(shareNotAvailable, true);
        Show(FacebookShare, false);
        Show(Add5000Coins, false);
    }
}

}  // namespace strike
