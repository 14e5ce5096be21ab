#pragma once
// Scenes from files: the scene "Main" is the file Main.json in the scenes directory. Added
// to the SceneManager, LoadScene and LoadSceneAsync work by name for every file there, and
// the build list gives their build positions. Prepare reads and parses the file (on the
// async loader's worker thread); Build makes the objects on the main thread.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/data/DataReport.h"

namespace strike {

class DataSceneSource : public SceneSource {
  public:
    explicit DataSceneSource(std::filesystem::path scenesDir);

    bool Has(std::string_view name) const override;
    std::shared_ptr<Prepared> Prepare(std::string_view name) const override;
    void Build(const Prepared& prepared, Scene& scene) const override;

    // Names of every scene file, sorted.
    std::vector<std::string> Names() const;
    // The errors of the most recent Build, including those of templates it loaded first.
    const DataReport& lastReport() const { return lastReport_; }

  private:
    std::filesystem::path PathOf(std::string_view name) const;

    std::filesystem::path dir_;
    mutable DataReport lastReport_;  // Build is const in the interface; main thread only
};

}  // namespace strike
