#pragma once
// The bridge to the phone-side advertising and device-services component, on the persistent
// scene object "AndroidObj". Outbound operations are calls on the host activity by name
// (PhoneHost), each logging its line first; rewarded-video requests keep one callback per
// AndroidToolEnum value, run when the phone reports the video watched ("AdSuccessCallBack",
// a named message). The region lookup it inherits starts when the bridge is made and decides
// ad-light mode (ShieldAddress).
//
// TestMode (config "adTestMode") skips the video, interstitial and banner calls, lets every
// rewarded request succeed at once and skips the region lookup.
#include <array>
#include <string>

#include "game/ads/AdCallBack.h"
#include "game/ads/AndroidToolEnum.h"
#include "game/ads/RegionLookup.h"

namespace strike {

class GameObject;
class PhoneHost;

class AndroidTool : public RegionLookup {
    STRIKE_TYPE(AndroidTool, RegionLookup)
    static void Reflect(TypeBuilder<AndroidTool>& b);

    // Operation names on the host activity.
    static inline const std::string gameVideo1 = "GameVideo1";
    static inline const std::string gameVideo2 = "ChaPing";
    static inline const std::string gameVideo3 = "BtnChaPing";
    static inline const std::string gameVideo4 = "KeFu";
    static inline const std::string gameVideo5 = "MoreGame";
    static inline const std::string gameVideo7 = "TimerAD";
    static inline const std::string gameVideo8 = "DeleteAllAD";
    static inline const std::string Version = "Version";
    static inline const std::string YinSi = "Hide";
    static inline const std::string Quit = "QuitGame";
    static inline const std::string objName = "AndroidObj";
    // The exit notification's name is configuration ("exitNotification").
    static std::string gameVideo6();

    static constexpr float kInterstitialDelay = 1.0f;  // game seconds from ChaPing to Native

    // The bridge of the current engine, made with its persistent object on first use.
    static AndroidTool& single();
    static inline Ref<AndroidTool> instance;

    bool TestMode = false;
    // One entry per AndroidToolEnum value, empty until a request registers a callback.
    std::array<AdCallBack, kAndroidToolEnumCount> actions;

    // Stores `callBack` for `type` (replacing the earlier one), then requests the video.
    void CallAdEvent(AndroidToolEnum type, AdCallBack callBack);
    // Empties the entry for `type` when it holds `callBack`.
    void RemoveEvent(AndroidToolEnum type, const AdCallBack& callBack);
    void Ad1Func(AndroidToolEnum type);
    // An interstitial kInterstitialDelay game seconds from now (Native).
    void ChaPing();
    void Native();
    void ShowBanner();
    void Ad3Func();
    void KeFu();
    void MoreGame();
    void QuitGame();
    void YinSiButton();
    void ExitCallBack();
    void TimerAD();
    void DeleteAllAD();
    void IniVersion();
    void ShowYuanSheng();

    // The channel name the phone reported ("Vivo", "Oppo", "Other"), or empty.
    std::string GetVersion() const;
    // Shows the channel's buttons: "Vivo" `kefu`, "Oppo" `moregame` and `kefu`.
    void UpdateVersion(GameObject* kefu, GameObject* moregame);

    // Named messages from the phone.
    void AdSuccessCallBack(std::string iStr);
    void SetVersion(std::string _A);

    void Awake() override;

  private:
    // Logs `line` (when given), then calls `operation` on the host activity.
    void Send(const std::string& line, const std::string& operation,
              const std::optional<std::string>& argument = std::nullopt);

    PhoneHost* currentActivity_ = nullptr;
};

}  // namespace strike
