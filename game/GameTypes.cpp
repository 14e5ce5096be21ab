#include "game/GameTypes.h"

#include "engine/EngineTypes.h"
#include "game/core/GameController.h"
#include "game/core/GameLayers.h"
#include "game/core/SpawnPoint.h"
#include "game/enemies/AI.h"
#include "game/enemies/AutoWayPoint.h"
#include "game/enemies/CharacterDamage.h"
#include "game/enemies/Radar.h"
#include "game/enemies/RemoveBody.h"
#include "game/utils/EventEcho.h"
#include "game/utils/Spinner.h"

namespace strike {

void RegisterGameTypes() {
    RegisterEngineTypes();
    layers::NameGameLayers();
    TypeRegistry::Of<GameController>();
    TypeRegistry::Of<SpawnPoint>();
    TypeRegistry::Of<AI>();
    TypeRegistry::Of<AutoWayPoint>();
    TypeRegistry::Of<CharacterDamage>();
    TypeRegistry::Of<RemoveBody>();
    TypeRegistry::Of<Radar>();
    TypeRegistry::Of<Spinner>();
    TypeRegistry::Of<EventEcho>();
}

}  // namespace strike
