#include "game/core/CoreTypes.h"

#include "engine/data/AssetRegistry.h"
#include "game/core/AdmobStart.h"
#include "game/core/BannerControl.h"
#include "game/core/GameController.h"
#include "game/core/GameLayers.h"
#include "game/core/GameMeshes.h"
#include "game/core/GameSounds.h"
#include "game/core/GameTextures.h"
#include "game/core/JudgeIsFirst.h"
#include "game/core/JumpScene.h"
#include "game/core/LevelButtonClicker.h"
#include "game/core/LevelLoader.h"
#include "game/core/LoadinMainScene.h"
#include "game/core/LoadingComponent.h"
#include "game/core/LoadingPage.h"
#include "game/core/SpawnPoint.h"
#include "game/core/adCall.h"

namespace strike {

void RegisterCoreTypes() {
    layers::NameGameLayers();
    AssetRegistry::AddContent(&AddGameSounds);
    AssetRegistry::AddContent(&AddGameTextures);
    AssetRegistry::AddContent(&AddGameMeshes);
    TypeRegistry::Of<GameController>();
    TypeRegistry::Of<SpawnPoint>();
    TypeRegistry::Of<JudgeIsFirst>();
    TypeRegistry::Of<LoadinMainScene>();
    TypeRegistry::Of<LoadingPage>();
    TypeRegistry::Of<AdmobStart>();
    TypeRegistry::Of<BannerControl>();
    TypeRegistry::Of<JumpScene>();
    TypeRegistry::Of<LoadingComponent>();
    TypeRegistry::Of<LevelLoader>();
    TypeRegistry::Of<LevelButtonClicker>();
    TypeRegistry::Of<adCall>();
}

}  // namespace strike
