#pragma once
// The free-coin panel, made of world-space sprite buttons picked by a ray from uiCamera.
// A press logs "mouse hit on " and the name hit, and gives "Back" its pressed sprite; a
// release (not while dragging) restores every button's normal sprite and acts on the name
// hit, after the shared click: "YES" closes the reward popup, "Back" returns to the main
// menu, "FacebookLike" opens the maker's social page ("socialPageUrl" of data/config.json)
// and kLikeDelay seconds later shows the like reward and pays kLikeReward coins, once per
// installation. The back key returns to the main menu too.
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/data/Texture.h"
#include "engine/physics/RaycastHit.h"

namespace strike {

class Camera;
class SpriteRenderer;

class FreeCoinsMenu : public Behaviour {
    STRIKE_TYPE(FreeCoinsMenu, Behaviour)
    static void Reflect(TypeBuilder<FreeCoinsMenu>& b);

    static constexpr float kLikeDelay = 1.0f;
    static constexpr int kLikeReward = 800;

    Ref<Camera> uiCamera;
    std::vector<Ref<SpriteRenderer>> menuButtonRenders;  // element 0 is "Back"
    std::vector<Asset<Texture>> buttonTexture;           // 0 normal, 1 pressed
    RaycastHit hit;                                      // the last ray's hit
    Ref<GameObject> MainUI;
    Ref<GameObject> RewardPopup;
    Ref<GameObject> dailyCoins;
    Ref<GameObject> shareCoins;
    Ref<GameObject> likeCoins;
    std::vector<Ref<GameObject>> rewardImages;  // the popup's other reward images
    Ref<GameObject> FBlikeButton;
    Ref<GameObject> Add1000Coins;
    Ref<GameObject> notAvailable;
    Ref<GameObject> FacebookShare;
    Ref<GameObject> Add5000Coins;
    Ref<GameObject> shareNotAvailable;
    int likeDispearState = 0;  // 1: the like reward was paid
    bool showShareReward = false;
    bool showDailyReward = false;
    bool isDrag = false;  // the GUI's current event is a drag

    // The like reward, kLikeDelay after the like button.
    void LikeReward();

    void Start() override;
    void Update() override;
    void OnGUI() override;

  private:
    void Press();
    void Release();
    void OnButton(const std::string& name);
    void BackToMainMenu();
    void ApplyDisplayRules();
};

}  // namespace strike
