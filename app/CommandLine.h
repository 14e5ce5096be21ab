#pragma once
// What the player or a script asked for on the command line.
#include <optional>
#include <string>

namespace strike {

struct CommandLine {
    bool headless = false;
    std::string scene;          // empty: the game's own start scene
    int frames = -1;            // < 0: run until quit (windowed) / 600 (headless)
    std::string untilScene;     // stop after the first frame run in this scene
    std::optional<int> fpsCap;  // frames a second at most, 0 uncapped; unset: the display's rate
    bool stats = false;         // print frame-time statistics on exit
    std::string screenshot;     // PNG path; renders `frames` frames then exits
    std::string dataDir;        // where the player's progress is stored
    std::string gameDataDir;    // scenes, templates and config
    bool mute = false;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::optional<int> seed;
    bool lintData = false;
    std::string lintDir;
};

// Parses argv; returns the exit code to stop with (help, bad option) or nothing to go on.
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out);

}  // namespace strike
