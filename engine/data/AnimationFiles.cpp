/*
 * Feeds a folder's JSON files to an AnimationLibrary one at a time and sums the counts LoadJson
 * returns.
 */
#include "engine/data/AnimationFiles.h"

#include <algorithm>
#include <vector>

#include "engine/animation/AnimationLibrary.h"
#include "engine/data/DataFile.h"
#include "engine/data/DataReport.h"

namespace strike {

int LoadAnimationFiles(AnimationLibrary& library, const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return 0;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no defined order; sorting keeps the load order the same from run to
    // run.
    std::sort(files.begin(), files.end());
    int added = 0;
    DataReport report;  // logs what is wrong with a file; the library logs bad entries
    for (const auto& path : files) {
        const DataFile file = ReadDataFile(path);
        // Faults inside a file that parsed are reported but don't stop it loading; only a file
        // that fails ok() is skipped.
        if (ReportDataFile(file, report))
            added += library.LoadJson(nlohmann::json(file.root), file.file);
    }
    return added;
}

}  // namespace strike
