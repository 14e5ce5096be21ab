#pragma once
// The level map's start control. A press opens the chest screen first and starts once it
// closes; in ad-light mode it starts at once. Starting waits, one check a frame, until a
// level of the map has been tapped (MapLevel::isGetLevelName), then starts the loading
// screen of the scene object "LevelsMap" and clears the flag.
#include "engine/core/Behaviour.h"

namespace strike {

class JumpScene : public Behaviour {
    STRIKE_TYPE(JumpScene, Behaviour)
    static void Reflect(TypeBuilder<JumpScene>& b);

    static constexpr const char* kLevelsMap = "LevelsMap";

    void onClickJumpBtn();
    void jump();

  private:
    Routine WaitForLevel();
};

}  // namespace strike
