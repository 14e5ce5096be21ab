/*
 * Sets up the game core in one call: names the layers, gives AssetRegistry the functions that add
 * sounds, textures and meshes, and has TypeRegistry take in GameController and SpawnPoint.
 */
#include "game/core/CoreTypes.h"

#include "engine/data/AssetRegistry.h"
#include "game/core/GameController.h"
#include "game/core/GameLayers.h"
#include "game/core/GameMeshes.h"
#include "game/core/GameSounds.h"
#include "game/core/GameTextures.h"
#include "game/core/SpawnPoint.h"

namespace strike {

void RegisterCoreTypes() {
    layers::NameGameLayers();
    AssetRegistry::AddContent(&AddGameSounds);
    AssetRegistry::AddContent(&AddGameTextures);
    AssetRegistry::AddContent(&AddGameMeshes);
    TypeRegistry::Of<GameController>();
    TypeRegistry::Of<SpawnPoint>();
}

}  // namespace strike
