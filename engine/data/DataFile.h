#pragma once
// Reading one JSON data file. Comments (// and /* */) are allowed. Safe on any thread: it
// touches no engine state and logs nothing, so scene files can be parsed off the main thread.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace strike {

// Objects keep their members in file order, so components are added (and awake) in the order
// they are written.
using DataJson = nlohmann::ordered_json;

struct DataFile {
    std::string file;   // the path as given, for messages
    DataJson root;      // null when the file could not be read or parsed
    std::string error;  // why not, when it could not: "cannot read the file", a parse error

    bool ok() const { return error.empty(); }
};

DataFile ReadDataFile(const std::filesystem::path& path);
// The whole file in one read; false when it cannot be opened.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out);
// For text that is already in memory; `file` names it in messages.
DataFile ParseDataText(std::string file, const std::string& text);

// True for a name that can be a file stem: not empty, not hidden, no path separators.
bool IsDataName(std::string_view name);
// The stems of the .json files in `dir`, sorted; none when it does not exist.
std::vector<std::string> DataNamesIn(const std::filesystem::path& dir);

}  // namespace strike
