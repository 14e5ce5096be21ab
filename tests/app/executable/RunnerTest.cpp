// The strikepoint executable as players and scripts start it: what it says and the exit code
// it gives for bad input, broken data, a missing display, signals, screenshots and --stats.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/DataDirectory.h"
#include "platform/SqlitePrefsStore.h"
#include "tests/app/executable/RunStrikepoint.h"
#include "tests/platform/prefs/TempDir.h"

namespace strike {
namespace {

namespace fs = std::filesystem;
using test::Outcome;
using test::RunStrikepoint;

// The frames of the --stats line in `output`, or -1 when there is no line of exactly that form.
int StatsFrames(const std::string& output) {
    // Reads the line twice over: sscanf takes the numbers out, then the same numbers are printed
    // back and compared with the original text. Only the first "stats: " in the output is looked
    // at.
    const std::size_t at = output.find("stats: ");
    if (at == std::string::npos) return -1;
    // When no newline follows, npos - at is still longer than the rest of the text, and substr
    // cuts it to what is there, so a last line without a newline is read as well.
    const std::string line = output.substr(at, output.find('\n', at) - at);
    int frames = 0;
    double median = 0, p95 = 0, max = 0;
    // A result of 4 means that each number was converted. It says nothing about their digits or
    // about text after the last one, so this check alone would accept "max_ms=20" or
    // "max_ms=20.000 extra".
    if (std::sscanf(line.c_str(), "stats: frames=%d median_ms=%lf p95_ms=%lf max_ms=%lf", &frames,
                    &median, &p95, &max) != 4)
        return -1;
    // A line too long for the buffer is cut by snprintf and then differs from the original, so it
    // counts as malformed.
    char again[160];
    std::snprintf(again, sizeof again, "stats: frames=%d median_ms=%.3f p95_ms=%.3f max_ms=%.3f",
                  frames, median, p95, max);
    // The comparison demands exactly three decimals and nothing after them. The order check then
    // rejects a well-formed line whose values cannot belong together, such as a median above the
    // longest frame.
    return line == again && median <= p95 && p95 <= max ? frames : -1;
}

// Googletest builds a new fixture for each TEST_F, so each test starts with no saved progress,
// while the runs inside one test share the same progress directory and see what earlier runs left
// there.
class RunnerTest : public ::testing::Test {
  protected:
    // A game data directory with one scene file and, unless `config` is null, config.json.
    fs::path GameData(const std::string& name, const std::string& sceneText, const char* config) {
        // The name keeps several data directories apart within one test. The scene is run as
        // "Only", after its file name.
        const fs::path dir = temp.Path() / name;
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "templates");
        test::WriteFile(dir / "scenes" / "Only.json", sceneText);
        if (config) test::WriteFile(dir / "config.json", config);
        return dir;
    }
    // Every run keeps the player's progress in the test's own directory (given first, so it
    // stays out of a subcommand's arguments).
    Outcome Run(std::vector<std::string> args, const test::EnvChanges& env = {},
                const std::function<void(pid_t)>& whileRunning = {}) {
        // Run({"lint-data", missing}) starts strikepoint --data-dir TEMP/progress lint-data
        // MISSING. The vector is the function's own copy, so the caller's list of arguments is not
        // changed.
        args.insert(args.begin(), {"--data-dir", (temp.Path() / "progress").string()});
        return RunStrikepoint(args, env, whileRunning);
    }

    // Must stay declared above missing: members are initialised in the order of declaration, and
    // the initialiser of missing calls temp.Path().
    test::TempDir temp;
    const std::string missing = (temp.Path() / "missing").string();
};

// The exit codes follow one rule: 2 for arguments that cannot be used, 1 for game data or a
// display that fails once the arguments are accepted, and 0 for a run that goes through, even with
// a warning. A new case should keep to it.
TEST_F(RunnerTest, BadInputAndBrokenDataFailWithOneClearLine) {
    const std::string scene = R"({"objects": [{"name": "Thing"}]})";
    const fs::path sound = GameData("sound", scene, "{}");
    // Each broken directory has a single fault: here the scene stops inside an open array beside a
    // valid config.json, and below the config stops after its colon beside a valid scene. The
    // message can therefore only be about that one file.
    const fs::path brokenScene = GameData("broken-scene", "{ \"objects\": [", "{}");
    const fs::path brokenConfig = GameData("broken-config", scene, R"({"publisherId": )");
    const fs::path noConfig = GameData("no-config", scene, nullptr);
    const fs::path empty = temp.Path() / "empty";
    // Creates the parent as well, so the directory exists and has a scenes folder, but no .json
    // file in it.
    fs::create_directories(empty / "scenes");
    // Not :99, which xvfb-run -a takes first.
    const test::EnvChanges noDisplay{
        {"DISPLAY", ":4917"}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}};
    struct Case {
        const char* what;
        std::vector<std::string> args;
        test::EnvChanges env;
        int exitCode;
        // Looked for anywhere in stdout and stderr together, so it may be just a part of the line.
        std::string says;
    };
    // The first case guards the others: if the fixture's sound data did not run, the failures
    // expected from the broken copies would prove nothing. Cases without --game-data use the
    // game's own data, so the list of scenes in the unknown scene case has to be updated when a
    // scene is added, renamed or removed.
    const Case cases[] = {
        {"the fixture data itself runs",
         {"--headless", "--game-data", sound.string(), "--scene", "Only", "--frames", "3"},
         {},
         0,
         ""},
        {"lint-data on a directory that does not exist",
         {"lint-data", missing},
         {},
         2,
         "lint-data: nothing to check: " + missing + " is not a directory"},
        {"lint-data on a directory without scenes",
         {"lint-data", empty.string()},
         {},
         2,
         "holds no scenes (no .json files in " + (empty / "scenes").string() + ")"},
        {"frames that are not a number",
         {"--headless", "--frames", "abc"},
         {},
         2,
         "--frames: expected a whole number (0 or more), got \"abc\""},
        {"negative frames", {"--headless", "--frames", "-5"}, {}, 2, "(0 or more), got \"-5\""},
        {"a frame cap out of range",
         {"--headless", "--fps-cap", "5000"},
         {},
         2,
         "--fps-cap: expected a whole number (0 to 1000), got \"5000\""},
        {"an unknown scene",
         {"--headless", "--scene", "Nope", "--frames", "1"},
         {},
         2,
         "there is no scene \"Nope\"; the scenes are: Demo, GamePlay1, GamePlay2, GamePlayItaly, "
         "GamePlaySnow, Main, Notice\n"},
        {"an empty scene name",
         {"--headless", "--scene", ""},
         {},
         2,
         "--scene: needs a scene name"},
        {"a scene file that does not parse",
         {"--headless", "--game-data", brokenScene.string(), "--scene", "Only"},
         {},
         1,
         "the scene \"Only\" could not be loaded: " + (brokenScene / "scenes/Only.json").string()},
        {"a config.json that does not parse",
         {"--headless", "--game-data", brokenConfig.string(), "--scene", "Only"},
         {},
         1,
         "the game's configuration is broken: " + (brokenConfig / "config.json").string()},
        {"no config.json: the defaults, with a warning",
         {"--headless", "--game-data", noConfig.string(), "--scene", "Only", "--frames", "1"},
         {},
         0,
         (noConfig / "config.json").string() + " not found; the game runs on its default "
                                               "settings"},
        {"game data that is not there",
         {"--headless", "--game-data", missing},
         {},
         1,
         "no game data: " + missing + " is not a directory"},
        {"a display that does not answer",
         {"--frames", "5", "--mute"},
         noDisplay,
         1,
         "no display could be opened (DISPLAY=:4917); run with --headless, or set "
         "SDL_VIDEODRIVER=offscreen"},
        {"a screenshot into a directory that does not exist",
         {"--screenshot", missing + "/shot.png"},
         {},
         2,
         "--screenshot: there is no directory " + missing},
        {"a screenshot headless",
         {"--headless", "--screenshot", (temp.Path() / "shot.png").string()},
         {},
         2,
         "--screenshot needs a window"},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after one fails, and the trace names
    // the case that did.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome run = Run(c.args, c.env);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}

TEST_F(RunnerTest, AScreenshotIsNeverWrittenOverADirectory) {
    // The two directories can fare differently: std::filesystem::remove, for one, deletes an empty
    // directory but fails on one that holds a file.
    for (const bool holdsAFile : {false, true}) {
        SCOPED_TRACE(holdsAFile ? "a directory with a file" : "an empty directory");
        const fs::path shots = temp.Path() / (holdsAFile ? "full" : "empty");
        fs::create_directories(shots);
        if (holdsAFile) test::WriteFile(shots / "earlier.png", "kept");
        const Outcome run =
            Run({"--screenshot", shots.string()}, {{"SDL_VIDEODRIVER", "offscreen"}});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find("--screenshot: " + shots.string() + " is a directory"),
                  std::string::npos)
            << run.output;
        // The exit code and message alone would not show a directory that was removed or replaced
        // before the refusal.
        EXPECT_TRUE(fs::is_directory(shots));
        if (holdsAFile) {
            EXPECT_EQ(test::ReadFile(shots / "earlier.png"), "kept");
        }
    }
}

TEST_F(RunnerTest, AScreenshotReplacesThePictureOfAnEarlierRunAndLeavesNothingElse) {
    const fs::path shots = temp.Path() / "shots";
    fs::create_directories(shots);
    const fs::path shot = shots / "demo.png";
    test::WriteFile(shot, "an earlier picture");
    const Outcome run = Run({"--screenshot", shot.string(), "--frames", "2", "--mute"},
                            {{"SDL_VIDEODRIVER", "offscreen"}});
    // Only this message together with exit code 1 skips the test. Any other failure, including
    // another one with code 1, goes on to the assertion below and is reported.
    if (run.exitCode == 1 && run.output.find("could not open a window") != std::string::npos)
        GTEST_SKIP() << "no window with an OpenGL 3.3 context here";
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // These eight bytes are the signature that opens every PNG file, so the earlier text is gone
    // and an image has taken its place.
    EXPECT_EQ(test::ReadFile(shot).substr(0, 8), "\x89PNG\r\n\x1a\n");
    int files = 0;
    // exists() adds 1 for each entry, so a temporary file left beside the picture would make the
    // count 2.
    for (const auto& entry : fs::directory_iterator(shots)) files += entry.exists();
    EXPECT_EQ(files, 1) << "the temporary file is gone";
}

TEST_F(RunnerTest, TheGameOpensTheNoticeUntilItIsConfirmedAndThenTheMenu) {
    // With no progress saved yet, the run stays on the notice for all 30 frames and never gets to
    // Main, which --until-scene reports as a failure.
    const Outcome first = Run({"--headless", "--until-scene", "Main", "--frames", "30"});
    EXPECT_EQ(first.exitCode, 1) << first.output;
    EXPECT_NE(first.output.find("the run ended before reaching the scene \"Main\""),
              std::string::npos)
        << first.output;
    {
        // Opens the same progress that Run passes as --data-dir. The braces destroy the store
        // before the next run starts, so the test no longer has it open when the game reads it.
        SqlitePrefsStore progress(PrefsPathFor(temp.Path() / "progress"));
        ASSERT_EQ(progress.GetInt("isFirst"), 1);  // shown, not answered
        progress.SetInt("isFirst", 0);             // as "Agree" stores it
    }
    // The notice's first frame sends the game on; the menu's own first frame is the next.
    const Outcome later = Run({"--headless", "--until-scene", "Main"});
    EXPECT_EQ(later.exitCode, 0) << later.output;
    EXPECT_NE(later.output.find("reached Main after 2 frames\n"), std::string::npos)
        << later.output;
}

TEST_F(RunnerTest, StatsAreOneLineOnExit) {
    const Outcome run = Run({"--headless", "--scene", "Demo", "--frames", "30", "--stats"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // A malformed line gives -1 and fails here too. The count of 30 shows that the first frame is
    // measured like the rest.
    EXPECT_EQ(StatsFrames(run.output), 30) << run.output;
}

TEST_F(RunnerTest, AStopSignalEndsTheRunLikeAQuit) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        // The frame count is close to the top of a 32-bit int (2147483647) but still fits, so only
        // the signal can end the run in reasonable time.
        const Outcome run =
            Run({"--headless", "--frames", "2000000000", "--stats"}, {}, [signal](pid_t pid) {
                // Sent once the game listens, it must end a run that would
                // otherwise take hours.
                while (!test::CatchesSignal(pid, signal))
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                kill(pid, signal);
            });
        // The shell's convention for a run ended by a signal: 130 for SIGINT (2) and 143 for
        // SIGTERM (15). The process has to exit with this code by itself, since a death by signal
        // is reported as -1.
        EXPECT_EQ(run.exitCode, 128 + signal) << run.output;
        // How many frames ran before the signal depends on the machine, so only the presence of a
        // well-formed line is checked.
        EXPECT_GE(StatsFrames(run.output), 0) << run.output;
    }
}

}  // namespace
}  // namespace strike
