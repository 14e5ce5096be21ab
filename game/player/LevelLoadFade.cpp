#include "game/player/LevelLoadFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ProceduralTextures.h"
#include "engine/ui/RawImage.h"
#include "game/mission_ui/GUI_Controller.h"
#include "game/player/ScreenOverlay.h"

namespace strike {

void LevelLoadFade::Reflect(TypeBuilder<LevelLoadFade>& b) {
    STRIKE_FIELDS(b, LevelLoadFadeobj);
}

GameObject& LevelLoadFade::overlay() {
    return LevelLoadFadeobj ? *LevelLoadFadeobj : *gameObject();
}

void LevelLoadFade::FadeAndLoadLevel(Color color, float fadeLength, bool fadeIn) {
    // The picture is the colour itself; the image's white tint carries the fading alpha.
    color.a = 1;
    const Asset<Texture> texture(MakeSolidTexture("Fade", color), "Fade");
    image_ = ShowOverlay(overlay(), texture, Color::white());
    if (fadeIn)
        StartCoroutine(DoFadeIn(fadeLength, true), "DoFadeIn");
    else
        StartCoroutine(DoFadeout(fadeLength, true), "DoFadeout");
}

Routine LevelLoadFade::DoFadeIn(float fadeLength, bool destroyTexture) {
    // A fade that opens a mission outlives a scene switch under way.
    Object::DontDestroyOnLoad(&overlay());
    // Opaque on the first frame, clear once fadeLength has passed.
    for (float elapsed = 0; elapsed < fadeLength; elapsed += Time::deltaTime()) {
        if (image_) image_->color.a = 1 - elapsed / fadeLength;
        co_await NextFrame();
    }
    Finish(destroyTexture);
}

Routine LevelLoadFade::DoFadeout(float fadeLength, bool destroyTexture) {
    Log::Info("fadein");
    // Darkens every frame until fully opaque at fadeLength; a fade of length 0 never draws.
    for (float elapsed = 0; elapsed < fadeLength;) {
        elapsed += Time::deltaTime();
        if (image_) image_->color.a = Mathf::Min(elapsed / fadeLength, 1.0f);
        co_await NextFrame();
    }
    co_await WaitForSeconds(1);
    GUI_Controller::missionfailed = true;
    Finish(destroyTexture);
}

void LevelLoadFade::Finish(bool destroyTexture) {
    if (destroyTexture && image_) image_->texture = {};
    Object::Destroy(&overlay());
}

}  // namespace strike
