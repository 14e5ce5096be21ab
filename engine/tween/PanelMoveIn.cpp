/*
 * Starts a panel's slide through Tween::MoveIn with options built from the component's fields, and
 * keeps the handle so isPlaying can ask about the latest slide.
 */
#include "engine/tween/PanelMoveIn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace strike {

void PanelMoveIn::Reflect(TypeBuilder<PanelMoveIn>& b) {
    b.Field("fromOffset", &PanelMoveIn::fromOffset)
        .Field("duration", &PanelMoveIn::duration)
        .Field("delay", &PanelMoveIn::delay)
        .Field("ease", &PanelMoveIn::ease)
        .Field("realTime", &PanelMoveIn::realTime)
        .Method("Play", &PanelMoveIn::Play);
}

void PanelMoveIn::Play() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) {
        Log::Warning("PanelMoveIn on '" + gameObject()->name + "' needs a RectTransform to move");
        return;
    }
    TweenOptions options;
    options.ease = ease;
    options.clock = realTime ? TweenClock::Real : TweenClock::Game;
    options.delay = delay;
    // Playing again mid-slide is fine: MoveIn cancels the running slide, and the new handle
    // replaces the old one.
    tween_ = Tween::MoveIn(rect, fromOffset, duration, std::move(options));
}

bool PanelMoveIn::isPlaying() const {
    // Before the first Play the handle's id is 0, which no tween ever gets, so this is false.
    return Tween::IsRunning(tween_);
}

}  // namespace strike
