/*
 * Runs the main menu from two sets of controls: world sprites picked by a ray, whose names go to
 * OnButton, and the registered methods for canvas buttons. Play and shop share their handlers
 * between both sets. Leaving goes through RatingRule, which chooses between the rating prompt and
 * the quit question. The canvas exit button also switches the canvas off, so the paths that close
 * either dialog have to switch it on again.
 */
#include "game/menus/MainMenu.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/data/Config.h"
#include "engine/input/Application.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/ads/AndroidTool.h"
#include "game/core/PrefKeys.h"
#include "game/menus/MenuRay.h"
#include "game/menus/SoundController.h"
#include "game/menus/carSelection.h"
#include "platform/AdProviderA.h"
#include "platform/AdProviderB.h"

namespace strike {
namespace {

constexpr const char* kSelection = "SelectionBool";

void Show(const Ref<GameObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

bool Shown(const Ref<GameObject>& obj) {
    return obj && obj->activeSelf();
}

void OpenConfiguredPage(const char* key) {
    Application::OpenURL(Config::Current().GetString(key));
}

// The world buttons with a pressed look, by their place in menuButtonRenders.
std::size_t PressedIndex(const std::string& name) {
    if (name == "Play") return 0;
    if (name == "RateUs") return 1;
    if (name == "more") return 2;
    // The caller takes this value to mean that the object has no pressed look, so its sprites are
    // left alone.
    return kNoButtonPressed;
}

}  // namespace

void MainMenu::Reflect(TypeBuilder<MainMenu>& b) {
    STRIKE_FIELDS(b, uiCamera, menuButtonRenders, buttonTexture, carSelectionUI, MoneyMenu, RateUI,
                  QuitUI, PrivacyMenu, HeroAnimator, TotalCoinsObj, isDrag)
        .Method("OnClickPlayBtn", &MainMenu::OnClickPlayBtn)
        .Method("OnCickShopBtn", &MainMenu::OnCickShopBtn)
        .Method("OnClickExitBtn", &MainMenu::OnClickExitBtn)
        .Method("OnCickPrivacyBtn", &MainMenu::OnCickPrivacyBtn)
        .Method("OnCickKeFuBtn", &MainMenu::OnCickKeFuBtn)
        .Method("OnCickMoreBtn", &MainMenu::OnCickMoreBtn);
}

void MainMenu::Start() {
    // Game time may arrive slowed or stopped from an earlier scene, so it is put back to normal
    // speed.
    Time::SetTimeScale(1);
    if (Transform* background = transform()->Find("Background"))
        if (Image* image = background->GetComponent<Image>()) image->color = Color::white();
    TotalCoinsObj = GameObject::Find(kCoinCounter);
    // The counter is hidden by a zero scale and not deactivated, so it stays active and
    // OnClickPlayBtn can bring it back by scale alone.
    if (TotalCoinsObj) TotalCoinsObj->transform()->SetLocalScale(Vector3::zero());
    // Switches these four settings on each time the menu starts, so a choice made with a toggle
    // lasts until then.
    for (const IntKey* key : {&keys::minimap, &keys::Quality, &keys::soundfx, &keys::music})
        WritePref(*key, kSettingOn);
}

void MainMenu::Update() {
    if (Input::GetMouseButtonDown(0)) Press();
    if (Input::GetMouseButtonUp(0) && !isDrag) Release();
    if (Input::backKeyDown()) Back();
}

void MainMenu::OnGUI() {
    RefreshDrag(isDrag);
}

void MainMenu::Press() {
    if (!MenuRaycast(uiCamera, hit)) return;
    // The click comes on the press, for any object hit, even one without a pressed look.
    if (SoundController::Static) SoundController::Static->PlayClickSound();
    if (const std::size_t index = PressedIndex(hit.collider->gameObject()->name);
        index != kNoButtonPressed)
        ShowButtonSprites(menuButtonRenders, buttonTexture, index);
}

void MainMenu::Release() {
    // Comes before the ray, so a button pressed and then left without a hit does not stay in its
    // pressed look.
    ShowButtonSprites(menuButtonRenders, buttonTexture, kNoButtonPressed);
    if (MenuRaycast(uiCamera, hit)) OnButton(hit.collider->gameObject()->name);
}

void MainMenu::OnButton(const std::string& name) {
    if (name == "Play") {
        OnClickPlayBtn();
    } else if (name == "freecoins") {
        OnCickShopBtn();
    } else if (name == "Quit") {
        // Unlike OnClickExitBtn this leaves the canvas on; switching it on again in "QuitNO" then
        // changes nothing.
        RatingRule();
    } else if (name == "QuitYES") {
        AndroidTool::single().QuitGame();
    } else if (name == "QuitNO") {
        Show(QuitUI, false);
        SetCanvasEnabled(true);
    } else if (name == "RateUs") {
        OpenConfiguredPage("storePageUrl");
    } else if (name == "RateYES") {
        OpenConfiguredPage("storePageUrl");
        CloseRatePrompt();
        // Either answer is stored, "RateNO" included, and from then on RatingRule goes straight to
        // the quit question.
        WritePref(keys::RateAlready, 1);
    } else if (name == "RateNO") {
        CloseRatePrompt();
        WritePref(keys::RateAlready, 1);
    } else if (name == "more") {
        OpenConfiguredPage("developerPageUrl");
    } else if (name == "Privacy") {
        Show(PrivacyMenu, true);
    } else if (name == "AgreeBack") {
        Show(PrivacyMenu, false);
    }
}

void MainMenu::OnClickPlayBtn() {
    Show(carSelectionUI, true);
    // Hiding the menu's own object does not end this call; the lines below still set up the
    // selection screen.
    gameObject()->SetActive(false);
    // Selection starts again from index 0, whatever was chosen on an earlier visit.
    carSelection::carIndex = 0;
    if (TotalCoinsObj) TotalCoinsObj->transform()->SetLocalScale(Vector3::one() * kShopCoinScale);
    if (HeroAnimator) HeroAnimator->SetBool(kSelection, true);
}

void MainMenu::OnCickShopBtn() {
    Show(MoneyMenu, true);
    gameObject()->SetActive(false);
}

void MainMenu::OnClickExitBtn() {
    RatingRule();
    SetCanvasEnabled(false);
}

void MainMenu::OnCickPrivacyBtn() {
    AndroidTool::single().YinSiButton();
}

void MainMenu::OnCickKeFuBtn() {
    AndroidTool::single().KeFu();
}

void MainMenu::OnCickMoreBtn() {
    AndroidTool::single().MoreGame();
}

void MainMenu::RatingRule() {
    // The rating prompt needs both a currentLevel of at least kRateFromLevel and no stored answer.
    // One level short of the limit, or once answered, the player gets the quit question. The two
    // calls below use opposite values, so one dialog replaces the other.
    const bool quit =
        ReadPref(keys::currentLevel) < kRateFromLevel || ReadPref(keys::RateAlready) != 0;
    Show(QuitUI, quit);
    Show(RateUI, !quit);
}

void MainMenu::CloseRatePrompt() {
    Show(RateUI, false);
    // The prompt may have come from the canvas's exit button, which switched the canvas off.
    SetCanvasEnabled(true);
}

void MainMenu::Back() {
    // Every back press asks for an ad first, whichever dialog it then closes or opens.
    ShowInterstitial();
    // One press handles one layer: an open dialog is closed before the next press can bring up the
    // question about leaving.
    if (Shown(PrivacyMenu)) {
        Show(PrivacyMenu, false);
    } else if (Shown(RateUI)) {
        CloseRatePrompt();  // closed unanswered: it may come again
    } else if (Shown(QuitUI)) {
        // Goes through the button's own branch, so the back key restores the canvas just as
        // "QuitNO" does.
        OnButton("QuitNO");
    } else {
        RatingRule();
    }
}

void MainMenu::ShowInterstitial() {
    AdProviderA* a = AdProviderA::Current();
    // The first provider is used when it has an ad ready; otherwise the request goes to the second
    // without a readiness check. With neither available nothing is shown and the menu carries on.
    if (a && a->HasInterstitial(AdProviderA::kDefault)) {
        a->ShowInterstitial(AdProviderA::kDefault);
        return;
    }
    if (AdProviderB* b = AdProviderB::Current()) b->ShowInterstitial();
}

void MainMenu::SetCanvasEnabled(bool on) {
    // Disables the canvas component, not the object, so Update goes on handling the world buttons
    // and the back key while a dialog is open.
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->SetEnabled(on);
}

}  // namespace strike
