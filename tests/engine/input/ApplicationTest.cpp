/*
 * Checks opening of web addresses, starting of detached programs and the quit flag. The address
 * tests swap in a launcher that records its arguments and returns a chosen result, so both the
 * command and the handling of failure can be seen without a browser. The spawn test starts a real
 * process, and the quit test switches between two engines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/input/Application.h"

namespace strike {
namespace {

// Records what OpenURL would start instead of starting a browser.
class OpenUrlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::SetProcessLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return launchSucceeds;
        });
    }
    // The launcher captures this fixture, so it must be taken out before the fixture is destroyed.
    void TearDown() override { Application::SetProcessLauncher({}); }

    std::vector<std::vector<std::string>> launched;
    bool launchSucceeds = true;
};

TEST_F(OpenUrlTest, AddressIsOneArgumentOfXdgOpenExactlyAsGiven) {
    const std::string urls[] = {
        "https://example.com/app?id=1",
        "HTTP://Example.com",
        "mailto:support@example.com",
        // Shell syntax stays text: there is no shell.
        "https://example.com/a b;rm -rf ~ $(reboot) `id` | cat & 'x' \"y\"",
    };
    for (const std::string& url : urls) {
        // Cleared for each address so that the size check below counts one call.
        launched.clear();
        EXPECT_TRUE(Application::OpenURL(url)) << url;
        ASSERT_EQ(launched.size(), 1u) << url;
        EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
    }
}

TEST_F(OpenUrlTest, RefusesAddressesItShouldNotOpen) {
    // The explicit length keeps the embedded zero byte: 20 characters of address, the zero and the
    // x make 22. Built from the bare literal, the string would stop after the slash.
    const std::string urls[] = {
        "",
        "https://",
        "mailto:",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "--help",
        "example.com",
        "https://example.com/\nsecond line",
        std::string("https://example.com/\0x", 22),
        "https://example.com/\x7f",
    };
    for (const std::string& url : urls) {
        // A new capture for each address, so the expected count of 1 belongs to that address
        // alone.
        LogCapture log;
        EXPECT_FALSE(Application::OpenURL(url)) << url;
        EXPECT_EQ(log.Count(LogLevel::Warning, "OpenURL refused"), 1) << url;
    }
    // Refusal has to come before the launcher is reached.
    EXPECT_TRUE(launched.empty());
}

TEST_F(OpenUrlTest, ReportsALauncherThatFails) {
    launchSucceeds = false;
    LogCapture log;
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    // One call shows that the address was accepted and that the failure was not retried.
    EXPECT_EQ(launched.size(), 1u);
    EXPECT_TRUE(log.Contains("could not start xdg-open"));
}

TEST(SpawnDetached, StartsProgramsFromPathAndReportsMissingOnes) {
    EXPECT_TRUE(SpawnDetached({"true"}));
    LogCapture log;
    EXPECT_FALSE(SpawnDetached({"strikepoint-no-such-program"}));
    EXPECT_TRUE(log.Contains("strikepoint-no-such-program"));
    // With no program name there is nothing to start, which counts as failure too.
    EXPECT_FALSE(SpawnDetached({}));
}

TEST(ApplicationQuit, IsRequestedPerEngine) {
    EngineContext first;
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    first.StepFrames(1);
    EXPECT_TRUE(Application::quitRequested()) << "stays set for the runner to see";

    EngineContext second;
    // Constructing the second engine made it the current one, and its flag starts clear. Going
    // back to the first shows that its request was kept.
    EXPECT_FALSE(Application::quitRequested());
    first.MakeCurrent();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::platform(), "Linux");
}

}  // namespace
}  // namespace strike
