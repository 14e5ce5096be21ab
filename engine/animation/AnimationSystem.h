#pragma once
// Drives every enabled Animation and Animator of one engine in the Animate phase, and holds
// that engine's clips and controllers.
#include <vector>

#include "engine/animation/AnimationLibrary.h"
#include "engine/core/EngineSystem.h"

namespace strike {

class AnimationPlayer;
class EngineContext;

class AnimationSystem : public EngineSystem {
  public:
    static constexpr SystemStage kStage = SystemStage::Animation;

    explicit AnimationSystem(EngineContext& engine);

    AnimationLibrary& library() { return library_; }

    // Players register while enabled; called from their OnEnable and OnDisable.
    void Add(AnimationPlayer* player);
    void Remove(AnimationPlayer* player);

    // Advances every player by the frame's game time (nothing moves while paused).
    void Animate() override;

  private:
    EngineContext& engine_;
    AnimationLibrary library_;
    std::vector<AnimationPlayer*> players_;
};

}  // namespace strike
