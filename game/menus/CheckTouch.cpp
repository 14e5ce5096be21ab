/*
 * Runs the chest screen as one reusable object. Show finds or makes the instance, resets it and
 * activates it last. Physics ticks and taps then move the bar, and the slider's change event leads
 * to CheckValue, which reacts once to each of two thresholds. The second one schedules Close,
 * which hides the screen and hands control back through the stored action.
 */
#include "game/menus/CheckTouch.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/ui/Slider.h"
#include "game/ads/AndroidTool.h"
#include "game/core/PrefKeys.h"

namespace strike {

void CheckTouch::Reflect(TypeBuilder<CheckTouch>& b) {
    STRIKE_FIELDS(b, slider, isGet, isAd)
        .Method("TouchCheck", &CheckTouch::TouchCheck)
        .Method("CheckValue", &CheckTouch::CheckValue)
        .Method("Close", &CheckTouch::Close);
}

void CheckTouch::Show(AdCallBack action) {
    if (!Instance) {
        GameObject* original = EngineContext::Current().GetSystem<TemplateLibrary>().Get(kTemplate);
        if (!original) {
            // Without the screen nothing would ever start the level: go on at once.
            Log::Error(std::string("CheckTouch: no template ") + kTemplate +
                       "; skipping the chest");
            action();
            return;
        }
        GameObject* screen = Object::Instantiate(original);
        if (!Instance) Instance = screen->GetComponent<CheckTouch>();  // Awake may not have run
        if (!Instance) {
            Log::Error(std::string("CheckTouch: the template ") + kTemplate +
                       " has no CheckTouch; skipping the chest");
            Object::Destroy(screen);
            action();
            return;
        }
    }
    CheckTouch& chest = *Instance;
    chest.action = std::move(action);
    // A Close still pending from an earlier showing would otherwise shut this one early and run
    // its action too soon.
    chest.CancelInvoke("Close");
    chest.isGet = false;
    chest.isAd = false;
    chest.SetBar(0);
    chest.gameObject()->SetActive(true);
}

void CheckTouch::Awake() {
    // The first instance keeps the role; a later copy neither replaces it nor is kept across scene
    // loads.
    if (Instance && Instance.get() != this) return;
    Instance = this;
    Object::DontDestroyOnLoad(gameObject());
}

void CheckTouch::OnEnable() {
    AndroidTool::single().ChaPing();
}

void CheckTouch::FixedUpdate() {
    // At fifty ticks a second the drain is 50 × 0.002 = 0.1, so one tap a second just holds the
    // bar level.
    SetBar(bar() - kDrainPerTick);
}

void CheckTouch::TouchCheck() {
    // Six taps add 0.6, the opening mark, so any drain between them calls for a seventh.
    SetBar(bar() + kPerTap);
}

float CheckTouch::bar() const {
    return slider ? slider->value() : 0.0f;
}

void CheckTouch::SetBar(float value) {
    if (slider) slider->SetValue(value);
}

void CheckTouch::CheckValue() {
    AndroidTool& bridge = AndroidTool::single();
    const float value = bar();
    // The flag makes this happen once per showing, though the bar can sink below the mark and
    // cross it again. From an empty bar the first tap already reaches it.
    if (!isAd && value >= kAdAt) {
        isAd = true;
        if (!bridge.ShieldAddress) bridge.ChaPing();
    }
    if (!isGet && value >= kOpenAt) {
        isGet = true;
        if (!bridge.ShieldAddress)
            bridge.CallAdEvent(AndroidToolEnum::None,
                               AdCallBack(*this, [this] { AddCocinSucc(); }));
        // Scheduled whether or not a video was asked for or watched, so the player moves on in
        // either case.
        Invoke("Close", kCloseDelay);
    }
}

void CheckTouch::AddCocinSucc() {
    WritePref(keys::COINS, ReadPref(keys::COINS) + kChestCoins);
}

void CheckTouch::Close() {
    // The action is moved out and the field emptied before the call, so a second Close cannot run
    // it again, and an action that stores a new one does not overwrite itself while running.
    AdCallBack closing = std::move(action);
    action = AdCallBack();
    closing();
    gameObject()->SetActive(false);
}

}  // namespace strike
