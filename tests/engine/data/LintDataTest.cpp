/*
 * Runs the data lint over whole directories and compares the errors it returns, logs and sums up
 * in its output. Some tests use the checked-in fixtures, while others write a small scenes and
 * templates tree into a temporary directory. The main concern is that one mistake gives one error,
 * however many scenes or templates depend on it, and that checking goes on past it. The lint must
 * also run no component hooks and leave the caller's engine current.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataSceneSource.h"
#include "engine/data/GameData.h"
#include "engine/data/LintData.h"
#include "tests/engine/data/TestComponents.h"
#include "tests/platform/prefs/TempDir.h"

namespace strike::test {
namespace {

class LintDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTestTypes();
        // The counter is static and is shared by the tests in this process, so it must start from
        // zero for the checks that no hook ran.
        Trooper::awakeCount = 0;
        // Both folders exist from the start, so Write can put files into them without creating
        // parents.
        std::filesystem::create_directories(dir.Path() / "scenes");
        std::filesystem::create_directories(dir.Path() / "templates");
    }
    void Write(const std::string& relative, const std::string& text) {
        WriteFile(dir.Path() / relative, text);
    }
    // The errors the lint of `dir` logs, as "file name: path: message" without the folder.
    std::vector<std::string> LintErrors() {
        // The capture is local, so a second call in the same test sees only its own errors.
        LogCapture log;
        const int count = LintData(dir.Path(), out);
        std::vector<std::string> lines;
        for (const LogLine& line : log.Lines()) {
            if (line.level != LogLevel::Error) continue;
            const std::size_t folder = line.text.find(dir.Path().string());
            // Cuts everything up to the folder and the slash after it, hence the + 1: an error in
            // the scene file A becomes "scenes/A.json: ...". A line that does not name the folder
            // is kept whole.
            lines.push_back(folder == std::string::npos
                                ? line.text
                                : line.text.substr(folder + dir.Path().string().size() + 1));
        }
        // Each test that uses this helper thereby also checks that the returned count equals the
        // number of logged errors.
        EXPECT_EQ(count, static_cast<int>(lines.size()));
        return lines;
    }
    // Repeats the opening text and then the closing text, so Nested(2, "[", "]") is "[[]]". Longer
    // pieces allow nesting whole child objects.
    static std::string Nested(std::size_t depth, const std::string& open,
                              const std::string& close) {
        std::string text;
        for (std::size_t i = 0; i < depth; ++i) text += open;
        for (std::size_t i = 0; i < depth; ++i) text += close;
        return text;
    }

    TempDir dir;
    std::ostringstream out;
};

TEST_F(LintDataTest, CountsEveryErrorOfABrokenDirectory) {
    LogCapture log;
    const int errors = LintData(FixtureDir("bad"), out);
    EXPECT_GT(errors, 0);
    // The returned number must match the log exactly, so an error that is logged but not counted,
    // or the reverse, fails here.
    EXPECT_EQ(errors, log.Count(LogLevel::Error));
    for (const char* file :
         {"Broken.json", "Unparsable.json", "Loop.json", "Garbled.json", "config.json"})
        EXPECT_TRUE(log.Contains(file)) << file;
    // Files that do not parse still count in the totals: Unparsable is one of the two scenes, and
    // Garbled is one of the three templates.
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
    // This local directory hides the fixture's and has no templates folder, so the single expected
    // error also shows that a missing templates folder is not reported.
    std::filesystem::create_directories(dir.Path() / "scenes" / "Old.json");
    // The unknown key gives exactly one error. If the folder counted as a scene, the totals would
    // show two scenes, or this error twice.
    WriteFile(dir.Path() / "scenes" / "Base.json", R"({"objects": [{"positon": [0, 0, 0]}]})");
    LogCapture log;
    EXPECT_EQ(LintData(dir.Path(), out), 1);
    EXPECT_NE(out.str().find("1 scene(s), 0 template(s), 1 error(s)"), std::string::npos)
        << out.str();
}

TEST_F(LintDataTest, MissingDirectoryIsAnErrorAndTheCallersEngineStaysCurrent) {
    // This engine is current when the lint starts. It must be so again after both a run that fails
    // early and one that completes.
    EngineContext game;
    LogCapture log;
    EXPECT_EQ(LintData(FixtureDir("nowhere"), out), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "not a directory"), 1);
    EXPECT_EQ(LintData(FixtureDir("good"), out), 0);
    EXPECT_EQ(&EngineContext::Current(), &game);
}

TEST_F(LintDataTest, DataDeepEnoughToExhaustTheStackIsOneErrorNamingTheFile) {
    // Here the depth is inside a field's value, so it must be caught by the parser, before any
    // field is read.
    Write("scenes/Deep.json", R"({"objects": [{"components": {"Trooper": {"aimOffset": )" +
                                  Nested(100000, "[", "]") + "}}}]}");
    // Each of the 3000 steps adds an array and an object, about 6000 levels in all. The brackets
    // are balanced, so depth is the only fault.
    Write("templates/Tower.json",
          R"({"name": "Floor")" + Nested(3000, R"(, "children": [{"name": "Floor")", "}]") + "}");
    // A good scene beside the two bad files must add no error.
    Write("scenes/Fine.json", R"({"objects": [{"name": "Flat"}]})");
    const std::vector<std::string> errors = LintErrors();
    ASSERT_EQ(errors.size(), 2u);
    // Finding the text at position 0 means the line starts with it. The order matters as well:
    // errors in templates come before those in scenes.
    EXPECT_EQ(errors[0].find("templates/Tower.json: /: nested more than 128"), 0u) << errors[0];
    EXPECT_EQ(errors[1].find("scenes/Deep.json: /: nested more than 128"), 0u) << errors[1];

    // Loading it in the game is the same single error, and the scene switches, empty.
    EngineContext engine;
    auto source = UseGameData(engine, dir.Path());
    ASSERT_TRUE(engine.scenes().LoadNow("Deep"));
    // The refused file must not lead to further errors when the scene is built from it.
    EXPECT_EQ(source->lastReport().count(), 1u);
    EXPECT_TRUE(SceneManager::GetActiveScene().roots().empty());
}

TEST_F(LintDataTest, AnEmptyTemplateIsOneErrorHoweverMuchUsesIt) {
    Write("templates/Base.json", "");
    // Variant builds on the empty Base, and Squad contains Variant, so the failure has to pass
    // through two levels without being reported again.
    Write("templates/Variant.json", R"({"template": "Base", "name": "Variant"})");
    Write("templates/Squad.json", R"({"name": "Squad", "children": [{"template": "Variant"}]})");
    // Two scenes use the broken template by placement, in a list, and through references by path
    // and by id to an object that would come from it. None of these may add an error of its own,
    // because the cause is already reported at Base.
    for (const char* scene : {"scenes/A.json", "scenes/B.json"})
        Write(scene, R"({"objects": [
            {"template": "Base", "name": "Guard", "id": "guard"},
            {"template": "Variant"}, {"template": "Squad"},
            {"name": "Boss", "components": {"Commander": {
                "player": {"ref": "/Guard/Arms"}, "leader": {"ref": "#guard"},
                "pack": [{"template": "Base"}, {"template": "Variant"}]}}}]})");
    EXPECT_EQ(LintErrors(),
              (std::vector<std::string>{
                  "templates/Base.json: /: the file is empty; write its JSON or remove the file"}));
}

TEST_F(LintDataTest, RepeatedKeysAndSiblingNamesAreOneErrorEach) {
    Write("templates/Crate.json", R"({"name": "Crate", "children": [{"name": "Lid"}]})");
    // The last name counts, so the first object is "Box" and clashes with the second. That makes
    // two errors from its repeated key, but no clash with the placed "Crate". In the third object
    // the added "Lid" meets the one from the template. In the fourth, both placements take their
    // name from the template. "Hinge" is unique and gives nothing.
    Write("scenes/Yard.json", R"({"objects": [
        {"name": "Crate", "name": "Box"},
        {"name": "Box", "children": [{"name": "Lid"}, {"name": "Lid"}, {"name": "Hinge"}]},
        {"template": "Crate", "children": [{"name": "Lid"}]},
        {"name": "Cart", "children": [{"template": "Crate"}, {"template": "Crate"}]}
    ]})");
    // The order is part of the comparison: the repeated key, found while parsing, comes first, and
    // a clash among children comes before one of their parent.
    EXPECT_EQ(LintErrors(),
              (std::vector<std::string>{
                  "scenes/Yard.json: /objects/0/name: the key \"name\" is given twice in this "
                  "object; only the last one counts, remove the other",
                  "scenes/Yard.json: /objects/1/children/1: \"Lid\" is also the name of the "
                  "object at /objects/1/children/0; a path reaches only the first, so give each "
                  "its own name",
                  "scenes/Yard.json: /objects/1: \"Box\" is also the name of the object at "
                  "/objects/0; a path reaches only the first, so give each its own name",
                  "scenes/Yard.json: /objects/2/children/0: \"Lid\" is also the name of a "
                  "child the template gives it; a path reaches only the first, so give each its "
                  "own name",
                  "scenes/Yard.json: /objects/3/children/1: \"Crate\" is also the name of the "
                  "object at /objects/3/children/0; a path reaches only the first, so give each "
                  "its own name",
              }));
}

TEST_F(LintDataTest, ADirectoryWithoutScenesFails) {
    // This removes a directory only when it is empty, which holds because nothing has been written
    // to it yet.
    std::filesystem::remove(dir.Path() / "scenes");
    std::vector<std::string> errors = LintErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("scenes: /: no scenes directory"), std::string::npos) << errors[0];

    std::filesystem::create_directory(dir.Path() / "scenes");
    // A file that is not JSON does not make the folder count as having scenes, so the error
    // changes from a missing directory to one without scene files.
    Write("scenes/Notes.txt", "not a scene");
    errors = LintErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("scenes: /: no scene files"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace strike::test
