// Launch time of the real executable, as a player starts it a second time (the notice
// already answered): from starting the process to the end of the first frame run in the
// menu scene "Main" (--until-scene prints the line that marks it), headless and in a window
// (software GL: the display of $DISPLAY, else SDL's offscreen driver). The baseline in the
// same run is the bare process start (--help): what any launch costs before the game.
// Targets: under 0.5 s headless, under 1 s windowed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/DataDirectory.h"
#include "platform/SqlitePrefsStore.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kExecutable = fs::path(STRIKE_BINARY_DIR) / "strikepoint";

// A player's data directory whose notice has been answered.
class AnsweredNotice {
  public:
    AnsweredNotice() {
        std::random_device random;
        do {
            path_ = fs::temp_directory_path() / ("strike-bench-launch-" + std::to_string(getpid()) +
                                                 "-" + std::to_string(random()));
        } while (!fs::create_directory(path_));
        strike::SqlitePrefsStore(strike::PrefsPathFor(path_)).SetInt("isFirst", 0);
    }
    ~AnsweredNotice() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string path() const { return path_.string(); }

  private:
    fs::path path_;
};

// Starts the executable with `args` and returns the seconds until a line starting with
// `marker` appears on its output (until it exits when `marker` is empty); -1 on failure.
double SecondsUntil(std::vector<std::string> args, const std::string& marker) {
    args.insert(args.begin(), kExecutable.string());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    double seconds = -1;
    if (!failed) {
        std::string text = "\n";  // every line, the first too, follows a line break
        char buffer[512];
        ssize_t n = 0;
        while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
            text.append(buffer, std::size_t(n));
            if (!marker.empty() && seconds < 0 && text.find("\n" + marker) != std::string::npos)
                seconds = std::chrono::duration<double>(Clock::now() - start).count();
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (marker.empty() && WIFEXITED(status))
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    close(out[0]);
    return seconds;
}

void Measure(benchmark::State& state, const std::vector<std::string>& args,
             const std::string& marker) {
    for (auto _ : state) {
        const double seconds = SecondsUntil(args, marker);
        if (seconds < 0) {
            state.SkipWithError("the run did not get there");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_ProcessStart(benchmark::State& state) {
    Measure(state, {"--help"}, "");
}

void BM_LaunchToMenuHeadless(benchmark::State& state) {
    AnsweredNotice data;
    Measure(state, {"--headless", "--mute", "--data-dir", data.path(), "--until-scene", "Main"},
            "reached Main");
}

void BM_LaunchToMenuWindowed(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!(display && *display)) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    AnsweredNotice data;
    Measure(state, {"--mute", "--data-dir", data.path(), "--until-scene", "Main"}, "reached Main");
}

}  // namespace

BENCHMARK(BM_ProcessStart)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchToMenuHeadless)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchToMenuWindowed)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
