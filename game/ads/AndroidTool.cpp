/*
 * Forwards game requests to the phone host by operation name and pays out rewarded videos through
 * stored callbacks. A rewarded request goes from CallAdEvent through Ad1Func to Send, with the
 * enum value as decimal text, and its result arrives in AdSuccessCallBack, which looks the
 * callback up in actions. In test mode Ad1Func calls AdSuccessCallBack itself, so the callback
 * runs before CallAdEvent returns.
 */
#include "game/ads/AndroidTool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PersistentSingleton.h"
#include "engine/data/Config.h"
#include "game/core/PrefKeys.h"
#include "platform/PhoneHost.h"

namespace strike {

// These strings are how the methods are reached: ChaPing schedules "Native" by name and the phone
// names the other two, so a string changed here must change at its callers too.
void AndroidTool::Reflect(TypeBuilder<AndroidTool>& b) {
    STRIKE_FIELDS(b, TestMode)
        .Method("Native", &AndroidTool::Native)
        .Method("AdSuccessCallBack", &AndroidTool::AdSuccessCallBack)
        .Method("SetVersion", &AndroidTool::SetVersion);
}

std::string AndroidTool::gameVideo6() {
    return Config::Current().GetString("exitNotification", "ExitGame");
}

AndroidTool& AndroidTool::single() {
    bool made = false;
    AndroidTool& bridge = PersistentSingleton(instance, objName, &made);
    if (made && !bridge.TestMode) bridge.InitData();
    return bridge;
}

void AndroidTool::Awake() {
    // Configuration can only switch test mode on: a TestMode that is already true stays true when
    // "adTestMode" is false.
    if (Config::Current().GetBool("adTestMode")) TestMode = true;
    currentActivity_ = PhoneHost::currentActivity();
}

void AndroidTool::Send(const std::string& line, const std::string& operation,
                       const std::optional<std::string>& argument) {
    if (!line.empty()) Log::Info(line);
    // The host is fetched once, as the bridge is made; one installed later is used too.
    if (!currentActivity_) currentActivity_ = PhoneHost::currentActivity();
    if (currentActivity_)
        currentActivity_->Call(operation, argument);
    else
        Log::Warning("AndroidTool: no phone host; " + operation + " dropped");
}

void AndroidTool::CallAdEvent(AndroidToolEnum type, AdCallBack callBack) {
    // Stored before the request, because in test mode Ad1Func runs the entry at once and would
    // otherwise find the previous one or none.
    actions[std::size_t(type)] = std::move(callBack);
    Ad1Func(type);
}

void AndroidTool::RemoveEvent(AndroidToolEnum type, const AdCallBack& callBack) {
    AdCallBack& entry = actions[std::size_t(type)];
    // If A was registered and then replaced by B, removing A leaves B in place.
    if (entry == callBack) entry = AdCallBack();
}

void AndroidTool::Ad1Func(AndroidToolEnum type) {
    const std::string text = std::to_string(int(type));
    Log::Info("视频广告" + std::string(AndroidToolEnumName(int(type))));
    if (TestMode) {
        AdSuccessCallBack(text);
        return;
    }
    Send("", gameVideo1, text);
}

void AndroidTool::ChaPing() {
    Invoke("Native", kInterstitialDelay);
}

void AndroidTool::Native() {
    Log::Info("插屏广告");
    if (TestMode) return;
    Send("", gameVideo2);
    // The banner follows the interstitial request at once, unless ad-light mode is on.
    if (!ShieldAddress) ShowBanner();
}

void AndroidTool::ShowBanner() {
    if (!TestMode) Send("", "ShowBanner");
}

void AndroidTool::Ad3Func() {
    Send("按钮插屏广告", gameVideo3);
}
// KeFu and the plain senders from here to IniVersion do not look at TestMode, so they call the
// host in test mode too.
void AndroidTool::KeFu() {
    Send("联系客服", gameVideo4);
}
void AndroidTool::MoreGame() {
    Send("更多精彩", gameVideo5);
}
void AndroidTool::QuitGame() {
    Send("退出游戏", Quit);
}
void AndroidTool::YinSiButton() {
    Send("隐私政策", YinSi);
}
void AndroidTool::ExitCallBack() {
    Send("退出广告", gameVideo6());
}
void AndroidTool::TimerAD() {
    Send("计时广告", gameVideo7);
}
void AndroidTool::DeleteAllAD() {
    Send("删除广告", gameVideo8);
}
void AndroidTool::IniVersion() {
    Send("选择版本", Version);
}

void AndroidTool::ShowYuanSheng() {
    Log::Info("zt");
    ChaPing();
}

std::string AndroidTool::GetVersion() const {
    return ReadPref(keys::VersionNum);
}

void AndroidTool::UpdateVersion(GameObject* kefu, GameObject* moregame) {
    Log::Info("zzz更新版本配置");
    // Buttons are only switched on here: with "Other" or no stored channel they keep their state,
    // and a null button is skipped.
    const std::string channel = GetVersion();
    if (channel == "Vivo") {
        if (kefu) kefu->SetActive(true);
    } else if (channel == "Oppo") {
        if (moregame) moregame->SetActive(true);
        if (kefu) kefu->SetActive(true);
    }
}

void AndroidTool::AdSuccessCallBack(std::string iStr) {
    const std::optional<AndroidToolEnum> type = ParseAndroidToolEnum(iStr);
    // The entry stays registered: a repeated report pays again.
    if (type && actions[std::size_t(*type)]()) return;
    // Reached when the text gives no type, or when the entry is empty or its owner destroyed. The
    // log shows the type's name if the text parsed and the raw text if not.
    const std::string_view name = type ? AndroidToolEnumName(int(*type)) : std::string_view(iStr);
    Log::Error("此委托没有数据" + std::string(name));
}

void AndroidTool::SetVersion(std::string _A) {
    // Written under the key GetVersion reads; buttons already shown do not change until
    // UpdateVersion is called again.
    WritePref(keys::VersionNum, _A);
}

}  // namespace strike
