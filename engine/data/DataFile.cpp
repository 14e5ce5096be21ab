/*
 * Turns files on disk into parsed JSON plus a description of whatever went wrong. ReadDataFile
 * reads the bytes through ReadWholeFile, which refuses unsuitable files before opening them, and
 * hands the text to ParseDataText. Failures travel as text inside the DataFile until
 * ReportDataFile passes them to a DataReport. The name helpers decide which files in a folder
 * count as data.
 */
#include "engine/data/DataFile.h"

#include <algorithm>
#include <fstream>

#include "engine/data/DataJsonParser.h"
#include "engine/data/DataReport.h"

namespace strike {
namespace {

// Returns false so that a failing check can store its reason and leave in one statement; `why` may
// be null when the caller doesn't want the reason.
bool Refuse(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return false;
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

bool ReadWholeFile(const std::filesystem::path& path, std::string& out, std::size_t maxBytes,
                   std::string* why) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return Refuse(why, "no such file; check the path");
    // A pipe would block the read forever, a device like /dev/zero never ends, a folder
    // opens as a stream whose end is at a huge offset.
    if (!std::filesystem::is_regular_file(status))
        return Refuse(why, "not a regular file; replace it with a file or remove it");
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Must come before the size test: on failure file_size returns the largest uintmax_t, which
    // would be reported as a file over the limit.
    if (ec) return Refuse(why, "cannot read the file; check its permissions");
    if (size > maxBytes)
        return Refuse(why, "the file is " + std::to_string(size) + " bytes, over the limit of " +
                               std::to_string(maxBytes) + "; is it the right file?");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Refuse(why, "cannot open the file; check its permissions");
    out.resize(static_cast<std::size_t>(size));
    // Asks for exactly the size measured above, so a file that has shrunk since then fails here.
    // `out` has already been resized by then, so its contents count only when the result is true.
    if (!in.read(out.data(), static_cast<std::streamsize>(size)))
        return Refuse(why, "cannot read the file; check its permissions");
    return true;
}

DataFile ReadDataFile(const std::filesystem::path& path) {
    std::string text, why;
    if (!ReadWholeFile(path, text, kMaxDataFileBytes, &why))
        return DataFile{path.string(), nullptr, why, {}};
    return ParseDataText(path.string(), text);
}

DataFile ParseDataText(std::string file, std::string_view text) {
    // Said plainly: the parser would only report an unexpected end of input.
    if (IsBlank(text))
        return DataFile{
            std::move(file), nullptr, "the file is empty; write its JSON or remove the file", {}};
    ParsedJson parsed = ParseDataJson(text);
    return DataFile{std::move(file), std::move(parsed.root), std::move(parsed.error),
                    std::move(parsed.faults)};
}

// The result says whether the root can be used: faults found in a parsed file are reported, yet it
// still returns true.
bool ReportDataFile(const DataFile& file, DataReport& report) {
    if (!file.ok()) {
        report.Error(file.file, "", file.error);
        return false;
    }
    for (const DataFault& f : file.faults) report.Error(file.file, f.jsonPath, f.message);
    return true;
}

bool IsDataName(std::string_view name) {
    // Keeps a name to a single path component: "rifle" and "a.b" pass, while "", "..", ".hidden"
    // and "a/b" don't.
    return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos;
}

std::vector<std::string> DataNamesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // If the folder can't be opened, the error_code overload yields an end iterator, so the result
    // is an empty list and not an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        // Only files, as Has and the loaders accept: a folder or dead link "X.json" is no data.
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json" &&
            IsDataName(entry.path().stem().string()))
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace strike
