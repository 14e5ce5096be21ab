/*
 * Checks how settings are read from a JSON file and what callers get when the file or a value is
 * unusable. Read hands back an error string and logs nothing, while Load always yields a usable
 * object and turns the same failure into one warning. Getters then fall back to the caller's
 * value, quietly for an absent key and with a warning for one of another type. Most tests write a
 * file into a temporary directory, load it and compare both values and warning counts. The
 * installed settings are shared state, so the test that replaces them puts empty ones back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/data/Config.h"
#include "tests/platform/prefs/TempDir.h"

namespace strike {
namespace {

TEST(ConfigTest, MissingOrBrokenFileIsAnErrorToReadAndAWarningToLoad) {
    struct Case {
        const char* what;
        const char* content;     // null: no file
        bool directory = false;  // a directory stands where the file should be
    };
    // The four cases fail at different stages: no file, JSON cut off after a colon, valid JSON
    // whose root is an array, and a path that exists but is no file.
    const Case cases[] = {
        {"missing", nullptr},
        {"broken", "{ \"regionLookupUrl\": "},
        {"not an object", "[1, 2]"},
        {"a directory", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const auto path = dir.Path() / "config.json";
        if (c.content) test::WriteFile(path, c.content);
        if (c.directory) std::filesystem::create_directory(path);
        LogCapture log;
        std::string error;
        EXPECT_FALSE(Config::Read(path, error).has_value());
        EXPECT_NE(error.find(path.string() + ": "), std::string::npos) << error;
        EXPECT_EQ(log.Lines().size(), 0u) << "Read leaves the reporting to its caller";

        const Config config = Config::Load(path);
        // The fallbacks differ from "", 0 and false, so a getter that returned a bare default
        // instead of the caller's value would be caught.
        EXPECT_EQ(config.GetString("regionLookupUrl", "none"), "none");
        EXPECT_EQ(config.GetInt("retries", 7), 7);
        EXPECT_TRUE(config.GetBool("verbose", true));
        // Both counts being one means the single warning names the file, and that the three
        // getters above added none for their missing keys.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(log.Count(LogLevel::Warning, "config.json"), 1);
    }
}

TEST(ConfigTest, GettersReadTheirTypeAndWarnOnAnother) {
    test::TempDir dir;
    const auto path = dir.Path() / "config.json";
    // Both large numbers test the int range. 9000000000 is above 2147483647, and
    // 18446744073709551615 is 2^64 - 1, which would turn into -1 and seem to fit if it were
    // converted to a signed type before the check.
    test::WriteFile(path, R"({
        // comments are allowed
        "url": "http://127.0.0.1:9", "retries": 3, "verbose": true, "ratio": 2.5, "huge": 9000000000,
        "wrapped": 18446744073709551615
    })");
    LogCapture log;
    std::string error;
    ASSERT_TRUE(Config::Read(path, error).has_value());
    EXPECT_EQ(error, "");
    const Config config = Config::Load(path);
    EXPECT_EQ(config.GetString("url"), "http://127.0.0.1:9");
    EXPECT_EQ(config.GetInt("retries"), 3);
    EXPECT_TRUE(config.GetBool("verbose"));
    EXPECT_TRUE(config.Has("url"));
    // Keys are case-sensitive.
    EXPECT_FALSE(config.Has("URL"));
    EXPECT_EQ(config.GetString("absent", "x"), "x");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    // From here on each call asks for a type the value does not have or can't fit. 2.5 is not
    // rounded to an int, and 3 does not count as true.
    EXPECT_EQ(config.GetInt("url", 9), 9);
    EXPECT_EQ(config.GetString("retries", "d"), "d");
    EXPECT_FALSE(config.GetBool("retries", false));
    EXPECT_EQ(config.GetInt("ratio", 1), 1);
    EXPECT_EQ(config.GetInt("huge", 1), 1);
    EXPECT_EQ(config.GetInt("wrapped", 1), 1);
    // The capture has been open since before the first read, so six is the total for the six calls
    // above, one warning each.
    EXPECT_EQ(log.Count(LogLevel::Warning), 6);
}

TEST(ConfigTest, TheInstalledSettingsAreCurrentUntilReplaced) {
    test::TempDir dir;
    const auto path = dir.Path() / "config.json";
    test::WriteFile(path, R"({"publisherId": "pub-7"})");
    Config::Use(Config::Load(path));
    EXPECT_EQ(Config::Current().GetString("publisherId"), "pub-7");
    // Current settings outlive the test, so leaving "pub-7" installed would leak into later tests
    // in the same process.
    Config::Use(Config());
    EXPECT_FALSE(Config::Current().Has("publisherId"));
}

TEST(ConfigTest, TheShippedConfigNamesEveryKeyAndReachesNoNetwork) {
    LogCapture log;
    // The path starts from the source directory set at build time, so this reads the real file
    // whatever the working directory is.
    const Config config =
        Config::Load(std::filesystem::path(STRIKE_SOURCE_DIR) / "data/config.json");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    for (const char* key :
         {"regionLookupUrl", "publisherId", "storePageUrl", "developerPageUrl", "socialPageUrl"}) {
        // Has and the fallback "unset" both tell a missing key from one that is present, so
        // dropping a key from the shipped file fails here by name.
        EXPECT_TRUE(config.Has(key)) << key;
        EXPECT_EQ(config.GetString(key, "unset"), "") << key;
    }
}

TEST(ConfigTest, ABlockOfSettingsIsItsObjectOrEmpty) {
    test::TempDir dir;
    const auto path = dir.Path() / "config.json";
    test::WriteFile(path, R"({"controls": {"mouseLook": 0.2}, "url": "x"})");
    LogCapture log;
    const Config config = Config::Load(path);
    EXPECT_EQ(config.GetObject("controls"), DataJson({{"mouseLook", 0.2}}));
    // An absent block gives an empty object without a warning, so callers can go through the
    // result without a null check.
    EXPECT_EQ(config.GetObject("absent"), DataJson::object());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // A value that is no object gives the same empty result, but the warning carries its path,
    // "/url".
    EXPECT_EQ(config.GetObject("url"), DataJson::object());
    EXPECT_EQ(log.Count(LogLevel::Warning, "/url"), 1);
    EXPECT_EQ(config.file(), path.string());
}

}  // namespace
}  // namespace strike
