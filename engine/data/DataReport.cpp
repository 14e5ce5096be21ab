/*
 * Formats, logs and keeps data errors, and builds the JSON pointers that locate them.
 */
#include "engine/data/DataReport.h"

#include "engine/core/Log.h"

namespace strike {

std::string DataError::Text() const {
    return file + ": " + (jsonPath.empty() ? std::string("/") : jsonPath) + ": " + message;
}

void DataReport::Error(std::string file, std::string jsonPath, std::string message) {
    DataError& e =
        errors_.emplace_back(DataError{std::move(file), std::move(jsonPath), std::move(message)});
    // Formatted from the kept entry, since the parameters have been moved from.
    Log::Error(e.Text());
}

std::string JsonChild(const std::string& parent, std::string_view key) {
    std::string out = parent;
    out += '/';
    // Escaping in one pass means an added '~' is not escaped again: "a/b~c" becomes "a~1b~0c".
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string JsonChild(const std::string& parent, std::size_t index) {
    return parent + "/" + std::to_string(index);
}

}  // namespace strike
