#include "engine/data/DataFile.h"

#include <algorithm>
#include <fstream>

namespace strike {

bool ReadWholeFile(const std::filesystem::path& path, std::string& out) {
    // A directory opens as a stream whose end is at a huge offset; a pipe would block.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    out.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(out.data(), size));
}

DataFile ReadDataFile(const std::filesystem::path& path) {
    std::string text;
    if (!ReadWholeFile(path, text))
        return DataFile{path.string(), nullptr, "cannot read the file; check that it exists"};
    return ParseDataText(path.string(), text);
}

DataFile ParseDataText(std::string file, const std::string& text) {
    DataFile out{std::move(file), nullptr, {}};
    try {
        out.root = DataJson::parse(text, nullptr, /*allow_exceptions=*/true,
                                   /*ignore_comments=*/true);
    } catch (const nlohmann::json::exception& e) {
        // The library's message carries the line and column of the fault.
        out.root = nullptr;
        out.error = std::string(e.what()) + "; fix the JSON syntax";
    }
    return out;
}

bool IsDataName(std::string_view name) {
    return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos;
}

std::vector<std::string> DataNamesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        // Only files, as Has and the loaders accept: a folder or dead link "X.json" is no data.
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json" &&
            IsDataName(entry.path().stem().string()))
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace strike
