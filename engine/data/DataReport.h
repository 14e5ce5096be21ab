#pragma once
// Errors found in scene, template and configuration data. Each one is logged at once as a
// single line "file: /json/path: what is wrong, and what to do" and kept, so a caller (the
// data linter, a test) can count and read them afterwards.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace strike {

struct DataError {
    std::string file;      // as the loader was given it, e.g. "data/scenes/Main.json"
    std::string jsonPath;  // a JSON pointer into the file, "" for the whole file
    std::string message;

    // The logged line.
    std::string Text() const;
};

class DataReport {
  public:
    // Logs the error (Log::Error) and keeps it.
    void Error(std::string file, std::string jsonPath, std::string message);
    const std::vector<DataError>& errors() const { return errors_; }
    std::size_t count() const { return errors_.size(); }
    bool empty() const { return errors_.empty(); }
    void Clear() { errors_.clear(); }

  private:
    std::vector<DataError> errors_;
};

// A JSON pointer one level below `parent`, escaping '~' and '/' in the key.
std::string JsonChild(const std::string& parent, std::string_view key);
std::string JsonChild(const std::string& parent, std::size_t index);

}  // namespace strike
