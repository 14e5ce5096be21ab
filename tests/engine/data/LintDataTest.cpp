#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/data/LintData.h"
#include "tests/engine/data/TestComponents.h"
#include "tests/platform/prefs/TempDir.h"

namespace strike::test {
namespace {

class LintDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTestTypes();
        Trooper::awakeCount = 0;
    }
    std::ostringstream out;
};

TEST_F(LintDataTest, CountsEveryErrorOfABrokenDirectory) {
    LogCapture log;
    const int errors = LintData(FixtureDir("bad"), out);
    EXPECT_GT(errors, 0);
    EXPECT_EQ(errors, log.Count(LogLevel::Error));
    for (const char* file :
         {"Broken.json", "Unparsable.json", "Loop.json", "Garbled.json", "config.json"})
        EXPECT_TRUE(log.Contains(file)) << file;
    EXPECT_NE(out.str().find("2 scene(s), 3 template(s), " + std::to_string(errors) + " error(s)"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(Trooper::awakeCount, 0);  // data was built, no hook ran
}

TEST_F(LintDataTest, PassesCleanDataWithoutRunningHooks) {
    LogCapture log;
    EXPECT_EQ(LintData(FixtureDir("good"), out), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(Trooper::awakeCount, 0);
}

TEST_F(LintDataTest, OnlyFilesCountAsScenes) {
    // A folder named like a scene file is not one: it must neither count as a scene nor count
    // the errors of the scene before it a second time.
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "scenes" / "Old.json");
    WriteFile(dir.Path() / "scenes" / "Base.json", R"({"objects": [{"positon": [0, 0, 0]}]})");
    LogCapture log;
    EXPECT_EQ(LintData(dir.Path(), out), 1);
    EXPECT_NE(out.str().find("1 scene(s), 0 template(s), 1 error(s)"), std::string::npos)
        << out.str();
}

TEST_F(LintDataTest, MissingDirectoryIsAnErrorAndTheCallersEngineStaysCurrent) {
    EngineContext game;
    LogCapture log;
    EXPECT_EQ(LintData(FixtureDir("nowhere"), out), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "not a directory"), 1);
    EXPECT_EQ(LintData(FixtureDir("good"), out), 0);
    EXPECT_EQ(&EngineContext::Current(), &game);
}

}  // namespace
}  // namespace strike::test
