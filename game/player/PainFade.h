#pragma once
// The red flash of a hit: a full-screen picture that starts at the hit's strength and fades
// to nothing, then removes its overlay object. Lives on the pain-flash template; the vitals
// make a copy per hit.
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/data/Texture.h"

namespace strike {

class GameObject;
class RawImage;

class PainFade : public Behaviour {
    STRIKE_TYPE(PainFade, Behaviour)
    static void Reflect(TypeBuilder<PainFade>& b);

    Ref<GameObject> painFadeObj;  // the overlay object itself

    // Shows `fadeTexture` tinted with color's RGB, starting at color's alpha (clamped to
    // 0..1) and fading out over fadeLength seconds of game time.
    void FadeIn(Color color, Asset<Texture> fadeTexture, float fadeLength);
    Routine DoFade(float fadeLength, bool destroyTexture, float alpha);

  private:
    GameObject& overlay();
    Ref<RawImage> image_;
};

}  // namespace strike
