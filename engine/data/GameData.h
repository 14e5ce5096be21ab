#pragma once
// Points an engine at a game data directory: DIR/scenes/*.json become loadable scenes and
// DIR/templates/*.json its templates. Call once, after registering the component classes
// and before the first scene load.
#include <filesystem>
#include <memory>

namespace strike {

class DataSceneSource;
class EngineContext;

std::shared_ptr<DataSceneSource> UseGameData(EngineContext& engine,
                                             const std::filesystem::path& dataDir);

}  // namespace strike
