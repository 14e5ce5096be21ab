// The desktop stand-in for the phone side: what it shows and what it reports back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Application.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UISystem.h"
#include "platform/DesktopPhoneHost.h"
#include "platform/DesktopPhoneScreen.h"

namespace strike {
namespace {

// Stands where the game's bridge would, recording the phone's reports.
class ReportSink : public Behaviour {
    // Reflection makes the two methods reachable by the names given as strings below. Those
    // strings have to stay the names the phone side reports under, or the reports list stays
    // empty.
    STRIKE_TYPE(ReportSink, Behaviour)
    static void Reflect(TypeBuilder<ReportSink>& b) {
        b.Method("AdSuccessCallBack", &ReportSink::AdSuccessCallBack)
            .Method("SetVersion", &ReportSink::SetVersion);
    }
    void AdSuccessCallBack(std::string id) { reports.push_back("watched " + id); }
    void SetVersion(std::string channel) { reports.push_back("channel " + channel); }
    std::vector<std::string> reports;
};

// Runs the host inside a small engine and collects its reports in sink. Members are built in the
// order they are declared, so engine comes first: input is installed into it, and the constructor
// body creates the receiver object in it.
class DesktopPhoneHostTest : public ::testing::Test {
  protected:
    DesktopPhoneHostTest() {
        engine.GetSystem<UISystem>();
        // The object's name matters as much as the component, since kReceiver is the name the
        // reports are addressed to. The fixture keeps a plain pointer and does not delete the
        // component.
        sink = GameObject::Create(PhoneHost::kReceiver)->AddComponent<ReportSink>();
    }
    DesktopPhoneScreen& screen() { return DesktopPhoneScreen::OfCurrentEngine(); }
    // Frames of 1/60 s each.
    void Seconds(float s) { engine.StepFrames(int(s * 60.0f + 0.5f)); }

    EngineContext engine;  // 1280 x 720, 60 frames a second
    ScriptedInput& input = ScriptedInput::Install(engine);
    LogCapture log;
    DesktopPhoneHost host;
    ReportSink* sink = nullptr;
};

TEST_F(DesktopPhoneHostTest, ARewardedVideoReportsOnlyOnceItRanToTheEnd) {
    host.Call("GameVideo1", "3");
    EXPECT_TRUE(log.Contains("phone: GameVideo1(3)"));
    EXPECT_TRUE(screen().videoPlaying());
    // Stops half a second, or 30 frames, before the end, where a report would still be too early.
    Seconds(DesktopPhoneScreen::kVideoSeconds - 0.5f);
    EXPECT_TRUE(sink->reports.empty());
    // 0.6 s is 36 frames, which ends 6 frames past the end of the video, enough to absorb rounding
    // of the frame count.
    Seconds(0.6f);
    EXPECT_EQ(sink->reports, std::vector<std::string>{"watched 3"});
    EXPECT_FALSE(screen().videoPlaying());
    // Lets another full video length pass, so a report that repeated itself would show up as a
    // second entry.
    Seconds(DesktopPhoneScreen::kVideoSeconds);
    EXPECT_EQ(sink->reports.size(), 1u);  // once
}

TEST_F(DesktopPhoneHostTest, ClosingTheVideoEarlyReportsNothing) {
    host.Call("GameVideo1", "6");
    Seconds(1);
    // The close control sits in the top right corner of the screen.
    input.TouchDown(0, {1280 - 16 - 36, 720 - 16 - 36});
    // Press and release each get a frame of their own, so that the UI sees a finger go down at
    // (1228, 668) and then lift. y grows upwards here, which is why the top corner has the large
    // value.
    engine.StepFrames(1);
    input.TouchUp(0);
    engine.StepFrames(1);
    EXPECT_FALSE(screen().videoPlaying());
    // Waits past the moment the closed video would have ended, to catch a report that was merely
    // delayed.
    Seconds(DesktopPhoneScreen::kVideoSeconds);
    EXPECT_TRUE(sink->reports.empty());
}

TEST_F(DesktopPhoneHostTest, ANewVideoReplacesTheOneStillPlaying) {
    host.Call("GameVideo1", "1");
    Seconds(1);
    host.Call("GameVideo1", "6");
    // Had the first video kept running, it would have ended within this wait too, so the single
    // entry shows that its report was dropped with it.
    Seconds(DesktopPhoneScreen::kVideoSeconds + 0.2f);
    EXPECT_EQ(sink->reports, std::vector<std::string>{"watched 6"});
}

TEST_F(DesktopPhoneHostTest, VideosRunOnRealTimeOverAPausedGame) {
    // With a time scale of 0 scaled game time stands still, so a video timed by it would never
    // end.
    Time::SetTimeScale(0);
    host.Call("GameVideo1", "2");
    Seconds(DesktopPhoneScreen::kVideoSeconds + 0.2f);
    EXPECT_EQ(sink->reports, std::vector<std::string>{"watched 2"});
}

TEST_F(DesktopPhoneHostTest, InterstitialsShowAShortCardThatAVideoOutlasts) {
    host.Call("GameVideo1", "0");
    // nullopt stands for an operation called without an argument, unlike the "0" given to the
    // video above.
    host.Call("ChaPing", std::nullopt);
    EXPECT_TRUE(log.Contains("phone: ChaPing"));
    EXPECT_FALSE(screen().card().empty());
    Seconds(DesktopPhoneScreen::kCardSeconds + 0.1f);
    EXPECT_TRUE(screen().card().empty());
    EXPECT_TRUE(screen().videoPlaying());  // the card did not cut it short
}

TEST_F(DesktopPhoneHostTest, PagesAndTheBannerOpenTheirPanels) {
    struct Case {
        const char* operation;
        const char* title;
    };
    // The pages are opened one after another without closing any, so each must replace the title
    // of the one before.
    for (const Case& c : {Case{"KeFu", "Customer service"}, Case{"MoreGame", "More games"},
                          Case{"Hide", "Privacy policy"}}) {
        host.Call(c.operation, std::nullopt);
        EXPECT_EQ(screen().pageTitle(), c.title);
    }
    // A page has no timer of its own, unlike the card and the video, so ten seconds change
    // nothing.
    Seconds(10);
    EXPECT_EQ(screen().pageTitle(), "Privacy policy");  // stays until closed
    screen().ClosePage();
    EXPECT_TRUE(screen().pageTitle().empty());

    host.Call("ShowBanner", std::nullopt);
    EXPECT_TRUE(screen().bannerShown());
    host.Call("DeleteAllAD", std::nullopt);
    EXPECT_FALSE(screen().bannerShown());
}

TEST_F(DesktopPhoneHostTest, VersionAnswersOtherOnTheNextFrameAndQuitQuits) {
    host.Call("Version", std::nullopt);
    EXPECT_TRUE(sink->reports.empty());  // not from inside the call
    engine.StepFrames(1);
    EXPECT_EQ(sink->reports, std::vector<std::string>{"channel Other"});

    // Checked before the call as well, so that the expectation after it proves QuitGame made the
    // change.
    EXPECT_FALSE(Application::quitRequested());
    host.Call("QuitGame", std::nullopt);
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(DesktopPhoneHostTest, AnOperationWithoutPictureIsLoggedOnly) {
    host.Call("ExitGame", std::nullopt);
    host.Call("TimerAD", std::nullopt);
    EXPECT_TRUE(log.Contains("phone: ExitGame"));
    EXPECT_TRUE(log.Contains("phone: TimerAD"));
    // Having nothing to show for an operation is normal here and must not be logged as an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace strike
