#pragma once
// The chest screen: a bar the player fills by tapping before a level or after a mission.
// Each physics tick the bar loses kDrainPerTick, each tap adds kPerTap. The first time the
// bar reaches kAdAt an interstitial is asked for, and the first time it reaches kOpenAt a
// rewarded video (None, which pays kChestCoins to "COINS" when watched); kCloseDelay game
// seconds later the screen closes and runs its action. In ad-light mode neither ad is asked
// for and nothing is paid. Every showing also asks for an interstitial.
//
// Made once from the template "ChestTouch" (its root inactive, so the screen first shows
// once reset), kept across scene loads and reused; each Show resets it. The template binds
// the tap area's press to TouchCheck and the bar's value changes to CheckValue.
#include "engine/core/Behaviour.h"
#include "game/ads/AdCallBack.h"

namespace strike {

class Slider;

class CheckTouch : public Behaviour {
    STRIKE_TYPE(CheckTouch, Behaviour)
    static void Reflect(TypeBuilder<CheckTouch>& b);

    static constexpr float kDrainPerTick = 0.002f;
    static constexpr float kPerTap = 0.1f;
    static constexpr float kAdAt = 0.1f;
    static constexpr float kOpenAt = 0.6f;
    static constexpr float kCloseDelay = 1.0f;
    static constexpr int kChestCoins = 50;
    static constexpr const char* kTemplate = "ChestTouch";

    static inline Ref<CheckTouch> Instance;

    Ref<Slider> slider;  // the bar, 0..1
    AdCallBack action;   // run as the screen closes; may be empty
    bool isGet = false;  // the bar reached kOpenAt
    bool isAd = false;   // the bar reached kAdAt

    // Opens the chest screen (making it on first use); `action` runs when it closes.
    static void Show(AdCallBack action = {});

    void TouchCheck();  // a tap
    void CheckValue();  // the bar changed
    void AddCocinSucc();
    void Close();

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

  private:
    float bar() const;
    void SetBar(float value);
};

}  // namespace strike
