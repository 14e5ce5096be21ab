/*
 * Finds scene files by name and loads them in two steps. Prepare only reads and parses, keeping
 * any failure inside the prepared file; Build later reports it and creates the objects from the
 * parsed tree.
 */
#include "engine/data/DataSceneSource.h"

#include "engine/core/Scene.h"
#include "engine/data/DataFile.h"
#include "engine/data/ObjectBuilder.h"

namespace strike {
namespace {
struct PreparedFile : SceneSource::Prepared {
    DataFile file;
};
}  // namespace

DataSceneSource::DataSceneSource(std::filesystem::path scenesDir) : dir_(std::move(scenesDir)) {}

std::filesystem::path DataSceneSource::PathOf(std::string_view name) const {
    return dir_ / (std::string(name) + ".json");
}

bool DataSceneSource::Has(std::string_view name) const {
    std::error_code ec;
    // The name is checked before the disk is touched, and the error_code overload turns a failed
    // lookup into false instead of an exception.
    return IsDataName(name) && std::filesystem::is_regular_file(PathOf(name), ec);
}

std::vector<std::string> DataSceneSource::Names() const {
    return DataNamesIn(dir_);
}

std::shared_ptr<SceneSource::Prepared> DataSceneSource::Prepare(std::string_view name) const {
    auto prepared = std::make_shared<PreparedFile>();
    prepared->file = ReadDataFile(PathOf(name));
    return prepared;
}

void DataSceneSource::Build(const Prepared& prepared, Scene& scene) const {
    // Valid only for an object made by this class's Prepare; the cast is unchecked.
    const DataFile& file = static_cast<const PreparedFile&>(prepared).file;
    lastReport_.Clear();
    // An unreadable scene still switches, empty, so a broken file never leaves the old one
    // running.
    if (!ReportDataFile(file, lastReport_)) return;
    ObjectBuilder builder(scene.engine(), file.file, lastReport_);
    builder.BuildScene(file.root, scene);
    builder.ResolveReferences();
}

}  // namespace strike
