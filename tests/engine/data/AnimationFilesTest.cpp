/*
 * Fills a temporary directory with one good animation file and several bad ones, loads the
 * directory into a library, and checks the number of files loaded and the error given for each
 * refusal. One bad entry must not keep the good file from loading.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/animation/AnimationLibrary.h"
#include "engine/core/Log.h"
#include "engine/data/AnimationFiles.h"
#include "tests/platform/prefs/TempDir.h"

namespace strike::test {
namespace {

TEST(AnimationFilesTest, LoadsTheFilesAndRefusesEntriesThatAreNoFiles) {
    TempDir dir;
    // The leading // line is not standard JSON, so this also shows that the reader accepts
    // comments.
    WriteFile(dir.Path() / "Bob.json", R"(// a clip
        {"clips": [{"name": "Bob", "curves": [{"property": "localPosition.y",
                                                "keys": [[0, 0], [1, 1]]}]}]})");
    WriteFile(dir.Path() / "Twice.json", R"({"clips": [], "clips": []})");
    WriteFile(dir.Path() / "Notes.txt", "not animation data");
    // Read as they are, a pipe would block start-up forever and /dev/zero never ends.
    ASSERT_EQ(mkfifo((dir.Path() / "Pipe.json").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.Path() / "Zero.json");
    // A thousand nested arrays must run into the depth limit and give an error instead of
    // exhausting the stack.
    WriteFile(dir.Path() / "Deep.json",
              "{\"clips\": " + std::string(1000, '[') + std::string(1000, ']') + "}");

    LogCapture log;
    AnimationLibrary library;
    EXPECT_EQ(LoadAnimationFiles(library, dir.Path()), 1);
    EXPECT_TRUE(library.FindClip("Bob"));
    // One each for Twice, Pipe, Zero and Deep. Notes.txt adds none, since it is passed over
    // without a report.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_EQ(log.Count(LogLevel::Error, "Pipe.json: /: not a regular file"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Zero.json: /: not a regular file"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Deep.json: /: nested more than"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Twice.json: /clips: the key \"clips\" is given twice"),
              1);

    EXPECT_EQ(LoadAnimationFiles(library, dir.Path() / "missing"), 0);
}

}  // namespace
}  // namespace strike::test
