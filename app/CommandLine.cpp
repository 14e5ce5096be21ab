/*
 * Builds a CLI11 parser whose options are bound to the fields of the caller's CommandLine, then
 * runs it over argv. An option that is not given leaves its field at the default from the header.
 * Values pass their validators during parsing, and a refused value or a request for help leaves
 * the parser as an exception, which is turned into an exit code. An empty result means the program
 * should go on with what was filled in.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <climits>

namespace strike {
namespace {

// A whole number within [low, high], refused with a message that gives the range.
CLI::Validator WholeNumber(int low, int high) {
    // INT_MAX stands for no upper bound: (0, INT_MAX) reads "0 or more", (160, 8192) reads "160 to
    // 8192". The text serves both the error message and the option's help.
    const std::string range = high == INT_MAX ? std::to_string(low) + " or more"
                                              : std::to_string(low) + " to " + std::to_string(high);
    // The bounds and the text are captured by copy, because the validator runs inside parse(),
    // after this function has returned.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            int value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, fault] = std::from_chars(text.data(), end, value);
            // An empty result accepts the value. from_chars stops at the first character that is
            // no digit, so "60fps" fails on stop != end; an empty text or a number too large for
            // int sets fault.
            if (fault == std::errc() && stop == end && value >= low && value <= high) return {};
            return "expected a whole number (" + range + "), got \"" + text + "\"";
        },
        range);
}

const CLI::Validator kSceneName(
    [](std::string& text) -> std::string {
        // An empty name must be refused here, since the runners read an empty scene field as
        // "option not given".
        if (!text.empty()) return {};
        return "needs a scene name; leave --scene out to start in the game's first scene";
    },
    "");

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
    CLI::App app{
        "Strikepoint: a first-person shooter for touch screens.\n"
        "With no options it opens the game in a window (the mouse acts as a finger);\n"
        "without a display it runs headless."};
    app.add_flag("--headless", out.headless, "Run without window, GL or sound device");
    app.add_option("--scene", out.scene, "Start in this scene (by name)")
        ->type_name("NAME")
        ->check(kSceneName);
    // Negative counts are refused, so the default of -1 can only mean that the option was absent.
    app.add_option("--frames", out.frames, "Run this many frames, then exit")
        ->type_name("N")
        ->check(WholeNumber(0, INT_MAX));
    app.add_option("--until-scene", out.untilScene,
                   "Stop after the first frame run in this scene and say so on stdout (for "
                   "timing the way there); exit 1 if the run ends before")
        ->type_name("NAME")
        ->check(kSceneName);
    // The field is an optional, which keeps an explicit 0 (uncapped) apart from no option at all.
    app.add_option("--fps-cap", out.fpsCap,
                   "At most this many frames a second; 0: as fast as possible "
                   "(default: the display's refresh rate, 60 if it has none)")
        ->type_name("N")
        ->check(WholeNumber(0, 1000));
    app.add_flag("--stats", out.stats,
                 "On exit, print the frames run and the median, 95th percentile and longest "
                 "frame time");
    app.add_option("--screenshot", out.screenshot,
                   "Render --frames frames (default 60), save the window as PNG, exit");
    app.add_option("--data-dir", out.dataDir,
                   "Directory for saved progress (default: $XDG_DATA_HOME/strikepoint)");
    app.add_option("--game-data", out.gameDataDir,
                   "Directory of scenes, templates and config.json");
    app.add_flag("--mute", out.mute, "No sound");
    app.add_option("--width", out.width, "Window width in pixels")->check(WholeNumber(160, 8192));
    app.add_option("--height", out.height, "Window height in pixels")
        ->check(WholeNumber(120, 8192));
    app.add_flag("--fullscreen", out.fullscreen, "Start in full screen (F11 toggles)");
    app.add_option("--seed", out.seed, "Seed the random generator for a repeatable run");
    CLI::App* lint =
        app.add_subcommand("lint-data",
                           "Check every scene and template file; exit 1 on any error, 2 when "
                           "there is nothing to check");
    lint->add_option("dir", out.lintDir, "Data directory (default: the game's data)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit() prints the help or the error message and returns 0 for help; the various CLI11
        // error codes are all folded into 2.
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    // Known only after parsing: true when the subcommand was named, with or without a directory.
    out.lintData = lint->parsed();
    return std::nullopt;
}

}  // namespace strike
