#pragma once
// The full-screen fade in one colour: from opaque to clear when a mission opens, from clear
// to opaque when the player restarts or dies. A fade to opaque ends one second of game time
// later by raising the mission-failed flag, which hands over to the fail panel. Lives on the
// screen-fade template; the vitals make a copy for each fade.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace strike {

class GameObject;
class RawImage;

class LevelLoadFade : public Behaviour {
    STRIKE_TYPE(LevelLoadFade, Behaviour)
    static void Reflect(TypeBuilder<LevelLoadFade>& b);

    Ref<GameObject> LevelLoadFadeobj;  // the overlay object itself

    // Covers the screen with `color` and fades it out (fadeIn) or in over fadeLength
    // seconds of game time. No scene is loaded: the name is the one the game has always used.
    void FadeAndLoadLevel(Color color, float fadeLength, bool fadeIn);
    Routine DoFadeIn(float fadeLength, bool destroyTexture);
    Routine DoFadeout(float fadeLength, bool destroyTexture);

  private:
    GameObject& overlay();
    void Finish(bool destroyTexture);
    Ref<RawImage> image_;
};

}  // namespace strike
