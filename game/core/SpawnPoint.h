#pragma once
// The markers where a special-mode wave's enemies appear, one marker per enemy.
#include <vector>

#include "engine/core/Behaviour.h"

namespace strike {

class SpawnPoint : public Behaviour {
    STRIKE_TYPE(SpawnPoint, Behaviour)
    static void Reflect(TypeBuilder<SpawnPoint>& b);

    std::vector<Ref<GameObject>> spawnPoint;
};

}  // namespace strike
