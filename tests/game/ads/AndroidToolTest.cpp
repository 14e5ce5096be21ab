// The advertising bridge against a recording phone host.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/ads/AndroidTool.h"
#include "game/ads/MyShowNative.h"
#include "game/core/PrefKeys.h"
#include "tests/support/GameAdsFixture.h"

namespace strike {
namespace {

// Tests call the bridge directly and play the phone's part through Report. Outgoing calls are
// checked in `phone` and messages in `log`.
class AndroidToolTest : public testkit::GameAdsFixture {
  protected:
    AndroidTool& bridge() { return AndroidTool::single(); }
    // A callback owned by a scene object of its own, counting its runs.
    AdCallBack Counter(int& runs, GameObject** owner = nullptr) {
        // Each callback gets a holder of its own, so two of them have different owners even when
        // they count into the same int.
        GameObject* holder = GameObject::Create("Requester");
        if (owner) *owner = holder;
        return AdCallBack(*holder, [&runs] { ++runs; });
    }
    // Delivers the report as the phone would, by object and method name, so the bridge object must
    // exist before this is called. The text is the request's enum value in decimal.
    void Report(const std::string& text) {
        GameObject::Find("AndroidObj")->SendMessage("AdSuccessCallBack", text);
    }
};

TEST_F(AndroidToolTest, IsOnePersistentObjectWithEveryEntryEmpty) {
    AndroidTool& first = bridge();
    EXPECT_EQ(&first, &bridge());
    GameObject* obj = GameObject::Find("AndroidObj");
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->GetComponent<AndroidTool>(), &first);
    EXPECT_EQ(obj->scene(), &engine.persistentScene());
    // With no entry live, a report arriving now would have nothing to run.
    for (const AdCallBack& entry : first.actions) EXPECT_FALSE(entry.live());
    EXPECT_TRUE(first.ShieldAddress);  // ad-light until a lookup clears it
}

TEST_F(AndroidToolTest, EachOperationLogsItsLineThenCallsTheHost) {
    struct Case {
        std::function<void(AndroidTool&)> call;
        // The logged line and the host's operation name are separate strings, and often unrelated,
        // so both are checked.
        const char* line;
        const char* operation;
    };
    const std::vector<Case> cases = {
        {[](AndroidTool& t) { t.Ad3Func(); }, "按钮插屏广告", "BtnChaPing"},
        {[](AndroidTool& t) { t.KeFu(); }, "联系客服", "KeFu"},
        {[](AndroidTool& t) { t.MoreGame(); }, "更多精彩", "MoreGame"},
        {[](AndroidTool& t) { t.QuitGame(); }, "退出游戏", "QuitGame"},
        {[](AndroidTool& t) { t.YinSiButton(); }, "隐私政策", "Hide"},
        {[](AndroidTool& t) { t.ExitCallBack(); }, "退出广告", "ExitGame"},
        {[](AndroidTool& t) { t.TimerAD(); }, "计时广告", "TimerAD"},
        {[](AndroidTool& t) { t.DeleteAllAD(); }, "删除广告", "DeleteAllAD"},
        {[](AndroidTool& t) { t.IniVersion(); }, "选择版本", "Version"},
        {[](AndroidTool& t) { t.Ad1Func(AndroidToolEnum::Respawn); }, "视频广告Respawn",
         "GameVideo1"},
    };
    AndroidTool& tool = bridge();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Clearing both records makes the single call and the logged line below belong to this
        // case alone.
        phone.Clear();
        log.Clear();
        c.call(tool);
        ASSERT_EQ(phone.calls().size(), 1u);
        EXPECT_EQ(phone.calls()[0].operation, c.operation);
        EXPECT_TRUE(log.Contains(c.line));
    }
    // Reads what the last case left behind, so the video has to stay at the end of the table.
    // Respawn travels as "6".
    EXPECT_EQ(phone.calls()[0].argument, "6");  // the video's request, as decimal text
}

TEST_F(AndroidToolTest, TheExitNotificationsNameIsConfiguration) {
    // Stays in force until the test ends. Without this setting the same call sends "ExitGame", as
    // the table above expects.
    testkit::GameConfigScope configured(R"({"exitNotification": "OnExitAd"})");
    bridge().ExitCallBack();
    ASSERT_EQ(phone.calls().size(), 1u);
    EXPECT_EQ(phone.calls()[0].operation, "OnExitAd");
}

TEST_F(AndroidToolTest, AnInterstitialComesOneGameSecondLaterAndWaitsOutAPause) {
    AndroidTool& tool = bridge();
    tool.ChaPing();
    // The delay runs on scaled time: five seconds at scale 0 add nothing, 0.9 at scale 1 is still
    // short, and the next 0.2 makes 1.1 and passes the one-second mark.
    Time::SetTimeScale(0);  // paused right away
    Seconds(5);
    EXPECT_EQ(phone.Count("ChaPing"), 0);
    Time::SetTimeScale(1);
    Seconds(0.9f);
    EXPECT_EQ(phone.Count("ChaPing"), 0);
    Seconds(0.2f);
    EXPECT_EQ(phone.Count("ChaPing"), 1);
    EXPECT_TRUE(log.Contains("插屏广告"));
    EXPECT_EQ(phone.Count("ShowBanner"), 0);  // ad-light: no banner

    // Outside ad-light the same delay ends with two host calls, the interstitial and then the
    // banner. The count of 2 includes the interstitial from the first half.
    tool.ShieldAddress = false;
    tool.ShowYuanSheng();
    EXPECT_TRUE(log.Contains("zt"));
    Seconds(1.1f);
    EXPECT_EQ(phone.Count("ChaPing"), 2);
    ASSERT_EQ(phone.calls().back().operation, "ShowBanner");  // right after the interstitial
}

TEST_F(AndroidToolTest, OnlyTheLastCallbackForAValueRunsAndARepeatedReportPaysAgain) {
    int first = 0, second = 0;
    bridge().CallAdEvent(AndroidToolEnum::KillAll, Counter(first));
    // Replaces the stored callback, but the video is still requested again, hence two host calls.
    bridge().CallAdEvent(AndroidToolEnum::KillAll, Counter(second));
    EXPECT_EQ(phone.Count("GameVideo1"), 2);
    Report("3");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // The entry stays filled after it runs, so a second report runs it again. Code that must pay
    // once has to guard against that itself or call RemoveEvent.
    Report("3");
    EXPECT_EQ(second, 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AndroidToolTest, AReportWithoutACallbackIsAnErrorAndChangesNothing) {
    int paid = 0;
    // KillAll is 3, so a lenient parser that read "3x" or " 3" as 3 would run this callback and
    // raise `paid`.
    bridge().CallAdEvent(AndroidToolEnum::KillAll, Counter(paid));
    // A nonzero balance makes an unwanted write or reset visible.
    WritePref(keys::TotalCoins, 7);
    struct Case {
        const char* report;
        const char* error;
    };
    // "4" and "0" are valid values with empty entries, so the error gives the enum's name. Unknown
    // numbers and text that is not wholly a number are echoed as received, including 99999999999,
    // which does not fit in a 32-bit int.
    for (const Case& c : {Case{"4", "此委托没有数据TP"}, Case{"0", "此委托没有数据None"},
                          Case{"9", "此委托没有数据9"}, Case{"-1", "此委托没有数据-1"},
                          Case{"abc", "此委托没有数据abc"}, Case{"3x", "此委托没有数据3x"},
                          Case{" 3", "此委托没有数据 3"}, Case{"", "此委托没有数据"},
                          Case{"99999999999", "此委托没有数据99999999999"}}) {
        SCOPED_TRACE(c.report);
        log.Clear();
        Report(c.report);
        EXPECT_EQ(log.Count(LogLevel::Error, c.error), 1);
    }
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(ReadPref(keys::TotalCoins), 7);
    // Worth its own check because std::from_chars, for one, rejects a leading plus.
    Report("+3");  // a sign is still a number
    EXPECT_EQ(paid, 1);
}

TEST_F(AndroidToolTest, ACallbackWhoseOwnerIsGoneNeverRuns) {
    int paid = 0;
    GameObject* owner = nullptr;
    bridge().CallAdEvent(AndroidToolEnum::Respawn, Counter(paid, &owner));
    Object::Destroy(owner);
    // Gives the destruction a frame to complete before the report arrives.
    engine.StepFrames(1);
    Report("6");
    EXPECT_EQ(paid, 0);
    // An entry whose owner died is treated like an empty one and gives the same error.
    EXPECT_EQ(log.Count(LogLevel::Error, "此委托没有数据Respawn"), 1);
}

TEST_F(AndroidToolTest, RemoveEventEmptiesTheEntryOnlyForTheSameCallback) {
    int runs = 0;
    const AdCallBack kept = Counter(runs);
    bridge().CallAdEvent(AndroidToolEnum::VideoClick, kept);
    // This one counts into the same int but is a different callback, so the stored one must
    // survive the call.
    bridge().RemoveEvent(AndroidToolEnum::VideoClick, Counter(runs));  // another one
    Report("1");
    EXPECT_EQ(runs, 1);
    // Passing the callback that was registered does empty the entry, and the next report becomes
    // an error.
    bridge().RemoveEvent(AndroidToolEnum::VideoClick, kept);
    Report("1");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "此委托没有数据VideoClick"), 1);
}

TEST_F(AndroidToolTest, ACallbackMayAskForTheNextVideoWhileItRuns) {
    int runs = 0;
    GameObject* owner = GameObject::Create("Chain");
    // Captures itself by reference, so this variable has to outlive the reports. Each run
    // overwrites the entry it was started from, which means the bridge can't depend on that entry
    // staying unchanged during the call.
    std::function<void()> again = [&] {
        ++runs;
        bridge().CallAdEvent(AndroidToolEnum::TP, AdCallBack(*owner, again));
    };
    bridge().CallAdEvent(AndroidToolEnum::TP, AdCallBack(*owner, again));
    Report("4");
    Report("4");
    EXPECT_EQ(runs, 2);
    // One request from the test and one from each of the two runs.
    EXPECT_EQ(phone.Count("GameVideo1"), 3);
}

TEST_F(AndroidToolTest, TestModeSkipsAdsAndEveryVideoSucceedsAtOnce) {
    // The configuration is in place before the bridge is first used, because TestMode is expected
    // to be set right away. A lookup address is given so that the lookup is skipped because of
    // test mode and not for want of an address.
    testkit::GameConfigScope configured(
        R"({"adTestMode": true, "regionLookupUrl": "http://127.0.0.1:9/"})");
    AndroidTool& tool = bridge();
    EXPECT_TRUE(tool.TestMode);
    int paid = 0;
    tool.CallAdEvent(AndroidToolEnum::hqtfppljgcqzk, Counter(paid));
    // The callback has already run when CallAdEvent returns; no report was sent.
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(log.Contains("视频广告hqtfppljgcqzk"));
    // Ad-light would hold the banner back as well, so it is switched off to leave test mode as the
    // reason for the silence.
    tool.ShieldAddress = false;
    tool.ChaPing();
    // Waits past the one-second delay: the interstitial's log line still appears, but no host call
    // follows.
    Seconds(1.5f);
    tool.ShowBanner();
    EXPECT_TRUE(log.Contains("插屏广告"));
    EXPECT_TRUE(phone.calls().empty());  // no video, interstitial or banner call
    tool.KeFu();                         // device services still go out
    EXPECT_EQ(phone.Count("KeFu"), 1);
    EXPECT_FALSE(log.Contains("下载"));  // and no region lookup ran
}

TEST_F(AndroidToolTest, TheChannelNameIsStoredAndDecidesTheChannelButtons) {
    AndroidTool& tool = bridge();
    // Sent by name with a string argument, the same route the success report takes.
    GameObject::Find("AndroidObj")->SendMessage("SetVersion", std::string("Oppo"));
    EXPECT_EQ(ReadPref(keys::VersionNum), "Oppo");
    EXPECT_EQ(tool.GetVersion(), "Oppo");

    struct Case {
        const char* channel;
        bool kefuShown, moreShown;
    };
    // Vivo shows the first button alone and Oppo shows both. The remaining names, the empty one
    // included, show neither.
    for (const Case& c :
         {Case{"Vivo", true, false}, Case{"Oppo", true, true}, Case{"Other", false, false},
          Case{"Huawei", false, false}, Case{"", false, false}}) {
        SCOPED_TRACE(c.channel);
        tool.SetVersion(c.channel);
        GameObject* kefu = GameObject::Create("KeFuButton");
        GameObject* more = GameObject::Create("MoreGameButton");
        // Both buttons start hidden, so one that is active afterwards was switched on by
        // UpdateVersion.
        kefu->SetActive(false);
        more->SetActive(false);
        log.Clear();
        tool.UpdateVersion(kefu, more);
        EXPECT_TRUE(log.Contains("zzz更新版本配置"));
        EXPECT_EQ(kefu->activeSelf(), c.kefuShown);
        EXPECT_EQ(more->activeSelf(), c.moreShown);
    }
    tool.UpdateVersion(nullptr, nullptr);  // missing buttons are skipped
}

TEST_F(AndroidToolTest, TheBridgeOutlivesSceneLoadsAndItsCallbacksToo) {
    engine.scenes().builders().Register("Next", [](Scene&) {});
    int paid = 0;
    GameObject* owner = GameObject::Create("Keeper");
    // The owner has to survive the load too. If it went with the old scene, the callback would be
    // dead and the report would end in an error.
    Object::DontDestroyOnLoad(owner);
    bridge().CallAdEvent(AndroidToolEnum::KillAll, AdCallBack(*owner, [&] { ++paid; }));
    engine.scenes().Load("Next");
    // Gives the load time to finish, so the lookup and the report below happen in the new scene.
    engine.StepFrames(2);
    ASSERT_NE(GameObject::Find("AndroidObj"), nullptr);
    Report("3");
    EXPECT_EQ(paid, 1);
}

TEST_F(AndroidToolTest, APanelWithMyShowNativeAsksForAnInterstitialEachTimeItShowsOutsideAdLight) {
    GameObject* panel = GameObject::Create("Panel");
    // Inactive while the component is added, so the first showing is the explicit activation
    // below.
    panel->SetActive(false);
    panel->AddComponent<MyShowNative>();
    panel->SetActive(true);  // ad-light while no lookup cleared it: nothing
    Seconds(1.1f);
    EXPECT_EQ(phone.Count("ChaPing"), 0);
    bridge().ShieldAddress = false;
    // Hiding comes first because activating an already active panel changes nothing.
    panel->SetActive(false);
    panel->SetActive(true);
    Seconds(1.1f);
    // Exactly one: the showing under ad-light was dropped, not saved up for later.
    EXPECT_EQ(phone.Count("ChaPing"), 1);
}

}  // namespace
}  // namespace strike
