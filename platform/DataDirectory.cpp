#include "platform/DataDirectory.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace strike {
namespace {

// The XDG rules say relative paths in these variables are invalid and must be ignored.
const char* AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : nullptr;
}

}  // namespace

std::filesystem::path DefaultDataDirectory() {
    if (const char* xdg = AbsoluteEnv("XDG_DATA_HOME"))
        return std::filesystem::path(xdg) / "strikepoint";
    if (const char* home = AbsoluteEnv("HOME"))
        return std::filesystem::path(home) / ".local" / "share" / "strikepoint";

    // Absolute, so a later change of working directory does not move the player's progress.
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::current_path(ec);
    dir = ec ? std::filesystem::path("strikepoint-data") : dir / "strikepoint-data";
    Log::Warning("prefs: no usable HOME; keeping player data in '" + dir.string() + "'");
    return dir;
}

std::filesystem::path PrefsPathFor(const std::filesystem::path& dataDir) {
    return dataDir / "prefs.db";
}

}  // namespace strike
