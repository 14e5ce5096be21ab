#pragma once
// Where the game keeps files that belong to the player rather than to the install.
#include <filesystem>

namespace strike {

// $XDG_DATA_HOME/strikepoint, else ~/.local/share/strikepoint. Without a usable HOME it falls
// back to ./strikepoint-data (made absolute) and logs a warning. The app's --data-dir overrides
// this before it is ever called.
std::filesystem::path DefaultDataDirectory();

// The preference store file inside a data directory.
std::filesystem::path PrefsPathFor(const std::filesystem::path& dataDir);

}  // namespace strike
