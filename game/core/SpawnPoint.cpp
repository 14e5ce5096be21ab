/*
 * Exposes the marker list to the engine's type reflection by name.
 */
#include "game/core/SpawnPoint.h"

namespace strike {

void SpawnPoint::Reflect(TypeBuilder<SpawnPoint>& b) {
    STRIKE_FIELDS(b, spawnPoint);
}

}  // namespace strike
