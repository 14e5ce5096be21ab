/*
 * Loads a whole data directory into a temporary engine and counts the errors this brings up. They
 * are gathered in two places: a local report takes those of the directory checks, the templates
 * and the config file, while scene errors are read from the source's last report after each load.
 * The sum of both is printed and returned.
 */
#include "engine/data/LintData.h"

#include <ostream>

#include "engine/core/EngineContext.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataFile.h"
#include "engine/data/DataReport.h"
#include "engine/data/DataSceneSource.h"
#include "engine/data/GameData.h"
#include "engine/data/TemplateLibrary.h"

namespace strike {
namespace {

// The game cannot start without a scene, so a data directory without any is broken.
void CheckScenesExist(const std::filesystem::path& dir, const DataSceneSource& source,
                      DataReport& report) {
    // With an error_code, a path that cannot be examined counts as no directory instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
        report.Error(dir.string(), "", "no scenes directory; the game's scene files go there");
    else if (source.Names().empty())
        report.Error(dir.string(), "", "no scene files (NAME.json) here; the game needs one");
}

void CheckConfig(const std::filesystem::path& path, DataReport& report) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;  // optional: the game runs on defaults
    const DataFile file = ReadDataFile(path);
    // The shape is judged only when ReportDataFile returns true, so a file it rejects gets no
    // second error here.
    if (ReportDataFile(file, report) && !file.root.is_object())
        report.Error(file.file, "", "expected an object of settings {\"key\": value}");
}

}  // namespace

int LintData(const std::filesystem::path& dataDir, std::ostream& out) {
    DataReport report;
    std::error_code ec;
    if (!std::filesystem::is_directory(dataDir, ec)) {
        report.Error(dataDir.string(), "", "not a directory; give the game's data directory");
        out << "lint-data: 1 error\n";
        return 1;
    }
    // Kept so that the caller's engine can be made current again once the temporary one is
    // destroyed at the end of the inner scope; null when there was none.
    EngineContext* previous = EngineContext::CurrentOrNull();
    std::size_t templates = 0, scenes = 0;
    std::size_t errors = 0;
    {
        EngineContext engine;
        engine.HoldActivation();  // data only: no Awake, OnEnable or Start runs
        auto source = UseGameData(engine, dataDir);
        CheckScenesExist(dataDir / "scenes", *source, report);
        TemplateLibrary& library = engine.GetSystem<TemplateLibrary>();
        // Templates first: each file's errors are then counted once, where they are.
        for (const std::string& name : library.Names()) {
            library.Get(name, report);
            ++templates;
        }
        for (const std::string& name : source->Names()) {
            engine.scenes().LoadNow(name);
            errors += source->lastReport().count();
            ++scenes;
        }
    }
    if (previous) previous->MakeCurrent();
    CheckConfig(dataDir / "config.json", report);
    errors += report.count();
    out << "lint-data: " << scenes << " scene(s), " << templates << " template(s), " << errors
        << " error(s) in " << dataDir.string() << "\n";
    return static_cast<int>(errors);
}

}  // namespace strike
