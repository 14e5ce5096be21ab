#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/AnimationPlayer.h"
#include "engine/core/EngineContext.h"

namespace strike {

AnimationSystem::AnimationSystem(EngineContext& engine) : engine_(engine) {}

void AnimationSystem::Add(AnimationPlayer* player) {
    if (std::find(players_.begin(), players_.end(), player) == players_.end())
        players_.push_back(player);
}

void AnimationSystem::Remove(AnimationPlayer* player) {
    std::erase(players_, player);
}

void AnimationSystem::Animate() {
    // Ticks only write poses and fields, so nothing enables or disables a player meanwhile.
    const float dt = engine_.time().deltaTime;
    for (AnimationPlayer* p : players_) p->Tick(dt);
}

}  // namespace strike
