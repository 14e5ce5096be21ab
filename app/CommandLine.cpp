#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace strike {

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
    CLI::App app{
        "Strikepoint: a first-person shooter for touch screens.\n"
        "With no options it opens the game in a window (the mouse acts as a finger);\n"
        "without a display it runs headless."};
    app.add_flag("--headless", out.headless, "Run without window, GL or sound device");
    app.add_option("--scene", out.scene, "Start in this scene (by name)");
    app.add_option("--frames", out.frames, "Run this many frames, then exit")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot", out.screenshot,
                   "Render --frames frames (default 60), save the window as PNG, exit");
    app.add_option("--data-dir", out.dataDir,
                   "Directory for saved progress (default: $XDG_DATA_HOME/strikepoint)");
    app.add_option("--game-data", out.gameDataDir,
                   "Directory of scenes, templates and config.json");
    app.add_flag("--mute", out.mute, "No sound");
    app.add_option("--width", out.width, "Window width in pixels")->check(CLI::Range(160, 8192));
    app.add_option("--height", out.height, "Window height in pixels")->check(CLI::Range(120, 8192));
    app.add_flag("--fullscreen", out.fullscreen, "Start in full screen (F11 toggles)");
    app.add_option("--seed", out.seed, "Seed the random generator for a repeatable run");
    CLI::App* lint =
        app.add_subcommand("lint-data", "Check every scene and template file; exit 1 on any error");
    lint->add_option("dir", out.lintDir, "Data directory (default: the game's data)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    out.lintData = lint->parsed();
    return std::nullopt;
}

}  // namespace strike
