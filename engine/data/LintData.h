#pragma once
// The data linter behind `strikepoint lint-data [DIR]`: builds every template and scene file
// of DIR in a throwaway headless engine, with activation held so no component hook runs,
// and checks config.json. Each error is logged as it is found (one line with the file and
// JSON path); a summary goes to `out`. Register every component class first.
#include <filesystem>
#include <iosfwd>

namespace strike {

// The number of errors; 0 when everything loads cleanly. A directory without scenes fails.
int LintData(const std::filesystem::path& dataDir, std::ostream& out);

}  // namespace strike
