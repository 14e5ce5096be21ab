#include "game/player/PainFade.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "game/player/ScreenOverlay.h"

namespace strike {

void PainFade::Reflect(TypeBuilder<PainFade>& b) {
    STRIKE_FIELDS(b, painFadeObj);
}

GameObject& PainFade::overlay() {
    return painFadeObj ? *painFadeObj : *gameObject();
}

void PainFade::FadeIn(Color color, Asset<Texture> fadeTexture, float fadeLength) {
    image_ = ShowOverlay(overlay(), fadeTexture, color);
    StartCoroutine(DoFade(fadeLength, false, color.a), "DoFade");
}

Routine PainFade::DoFade(float fadeLength, bool destroyTexture, float alpha) {
    alpha = Mathf::Clamp01(alpha);
    // Each frame shows the strength left after the time elapsed so far: the full alpha on
    // the frame of the hit, nothing once fadeLength has passed.
    for (float elapsed = 0; elapsed < fadeLength; elapsed += Time::deltaTime()) {
        if (image_) image_->color.a = (1 - elapsed / fadeLength) * alpha;
        co_await NextFrame();
    }
    if (destroyTexture && image_) image_->texture = {};
    Object::Destroy(&overlay());
}

}  // namespace strike
