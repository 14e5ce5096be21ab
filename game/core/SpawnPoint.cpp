#include "game/core/SpawnPoint.h"

namespace strike {

void SpawnPoint::Reflect(TypeBuilder<SpawnPoint>& b) {
    b.Field("spawnPoint", &SpawnPoint::spawnPoint);
}

}  // namespace strike
