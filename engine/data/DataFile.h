#pragma once
// Reading one JSON data file. Comments (// and /* */) are allowed. Reading is safe on any
// thread: it touches no engine state and logs nothing, so scene files can be parsed off the
// main thread.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace strike {

class DataReport;

// Objects keep their members in file order, so components are added (and awake) in the order
// they are written.
using DataJson = nlohmann::ordered_json;

// A data file is a few kilobytes; anything near this is not one (a device, a stray dump).
inline constexpr std::size_t kMaxDataFileBytes = 16u << 20;

// A problem found while reading that did not stop it.
struct DataFault {
    std::string jsonPath;
    std::string message;
};

struct DataFile {
    std::string file;               // the path as given, for messages
    DataJson root;                  // null when the file could not be read or parsed
    std::string error;              // why not, when it could not: "not a regular file", ...
    std::vector<DataFault> faults;  // what the reading noticed in a file it did read

    bool ok() const { return error.empty(); }
};

DataFile ReadDataFile(const std::filesystem::path& path);
// For text that is already in memory; `file` names it in messages.
DataFile ParseDataText(std::string file, std::string_view text);
// Reports the file's error, or its faults, to `report`; true when the file was read.
bool ReportDataFile(const DataFile& file, DataReport& report);

// The whole of a regular file of at most `maxBytes`, in one read. Anything else (a missing
// file, a folder, a pipe or device, a bigger file) is refused without opening it for long,
// and `why` (when given) says which.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out, std::size_t maxBytes,
                   std::string* why = nullptr);

// True for a name that can be a file stem: not empty, not hidden, no path separators.
bool IsDataName(std::string_view name);
// The stems of the .json files in `dir`, sorted; none when it does not exist.
std::vector<std::string> DataNamesIn(const std::filesystem::path& dir);

}  // namespace strike
