// The game's configuration as the app installs it at start.
#include <gtest/gtest.h>

#include "app/GameBoot.h"
#include "engine/core/Log.h"
#include "engine/data/Config.h"
#include "tests/platform/prefs/TempDir.h"

namespace strike {
namespace {

// Each case installs a known configuration first and the one under test second, so a failed
// install can be told from one that replaced the settings: "before" must survive it.
TEST(GameConfigTest, TheGameReadsWhatConfigJsonSaysAndABrokenFileStopsTheStart) {
    struct Case {
        const char* what;
        const char* content;  // null: no file
        bool starts;
        const char* publisherId;  // what the game reads afterwards
    };
    const Case cases[] = {
        {"a sound file", R"({"publisherId": "pub-1"})", true, "pub-1"},
        {"no file: the defaults", nullptr, true, ""},
        {"not JSON: the last settings stay", R"({"publisherId": )", false, "before"},
        {"not an object", "[]", false, "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        if (c.content) test::WriteFile(dir.Path() / "config.json", c.content);
        test::TempDir before;
        test::WriteFile(before.Path() / "config.json", R"({"publisherId": "before"})");
        ASSERT_TRUE(InstallGameConfig(before.Path()));
        // Created after the first install, so the count below concerns the second one.
        LogCapture log;
        EXPECT_EQ(InstallGameConfig(dir.Path()), c.starts);
        EXPECT_EQ(Config::Current().GetString("publisherId"), c.publisherId);
        // Only a missing file is worth a warning here; a broken one is reported through the false
        // result.
        EXPECT_EQ(log.Count(LogLevel::Warning, "config.json"), c.content ? 0 : 1);
    }
    // The current configuration is shared by the whole process, so it is reset for the tests that
    // run later.
    Config::Use(Config());
}

}  // namespace
}  // namespace strike
