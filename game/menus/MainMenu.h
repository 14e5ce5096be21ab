#pragma once
// The main menu, the first panel of "Main". Its world-space sprite buttons are picked by a ray
// from uiCamera (kMenuRayLength units) and named by the object hit; its canvas buttons call
// the public operations. Both lead to the same actions.
//
// When it starts: time runs at normal speed, the child "Background" shows its image in white,
// the coin counter "TotalCoins" is found and scaled to nothing, and "minimap", "Quality",
// "soundfx" and "music" are all stored as 1, so settings changed elsewhere last until the
// menu is shown again.
//
// Every frame:
//   - a pointer press over a button clicks (the shared sound player) and shows the pressed
//     sprite on "Play", "RateUs" or "more" (menuButtonRenders 0, 1, 2);
//   - a release, unless the pointer was dragged, shows every normal sprite again and acts on
//     the button under it (see OnButton);
//   - the device back key asks for an interstitial (the first ad library's if it has one
//     cached at its default location, else the second's), then works as back: it closes the
//     privacy notice, the rating prompt or the quit dialog when one is open, and otherwise
//     opens the quit dialog by the rating rule.
//
// Rating rule ("Quit", OnClickExitBtn): below level kRateFromLevel, or once the prompt was
// answered ("RateAlready"), the quit dialog opens; otherwise the rating prompt does.
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/data/Texture.h"
#include "engine/physics/RaycastHit.h"

namespace strike {

class Animator;
class Camera;
class SpriteRenderer;

class MainMenu : public Behaviour {
    STRIKE_TYPE(MainMenu, Behaviour)
    static void Reflect(TypeBuilder<MainMenu>& b);

    static constexpr int kRateFromLevel = 4;
    static constexpr float kShopCoinScale = 1.963431f;
    static constexpr const char* kCoinCounter = "TotalCoins";

    Ref<Camera> uiCamera;
    std::vector<Ref<SpriteRenderer>> menuButtonRenders;  // "Play", "RateUs", "more"
    std::vector<Asset<Texture>> buttonTexture;           // 0 normal, 1 pressed
    RaycastHit hit;                                      // the last ray's hit
    Ref<GameObject> carSelectionUI;                      // the weapon shop
    Ref<GameObject> MoneyMenu;                           // the free-coin panel
    Ref<GameObject> RateUI;
    Ref<GameObject> QuitUI;
    Ref<GameObject> PrivacyMenu;
    Ref<Animator> HeroAnimator;  // parameter "SelectionBool"
    Ref<GameObject> TotalCoinsObj;
    bool isDrag = false;  // the pointer is being dragged

    // Canvas buttons.
    void OnClickPlayBtn();
    void OnCickShopBtn();
    void OnClickExitBtn();  // also switches the menu's own canvas off
    void OnCickPrivacyBtn();
    void OnCickKeFuBtn();
    void OnCickMoreBtn();

    // What the world button called `name` does on release.
    void OnButton(const std::string& name);
    // Opens the quit dialog or the rating prompt.
    void RatingRule();

    void Start() override;
    void Update() override;
    void OnGUI() override;

  private:
    void Press();
    void Release();
    void Back();
    void ShowInterstitial();
    void CloseRatePrompt();
    void SetCanvasEnabled(bool on);
};

}  // namespace strike
