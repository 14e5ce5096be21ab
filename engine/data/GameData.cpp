/*
 * Gives the engine's template library its directory and adds a new scene source; the source is
 * returned too, so a caller can ask it for names and reports.
 */
#include "engine/data/GameData.h"

#include "engine/core/EngineContext.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataSceneSource.h"
#include "engine/data/TemplateLibrary.h"

namespace strike {

std::shared_ptr<DataSceneSource> UseGameData(EngineContext& engine,
                                             const std::filesystem::path& dataDir) {
    engine.GetSystem<TemplateLibrary>().SetDirectory(dataDir / "templates");
    auto source = std::make_shared<DataSceneSource>(dataDir / "scenes");
    engine.scenes().AddSource(source);
    return source;
}

}  // namespace strike
