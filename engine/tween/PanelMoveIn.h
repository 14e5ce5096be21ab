#pragma once
// The move-in of an interface panel: on Play the panel's RectTransform jumps `fromOffset`
// away from its laid-out place and slides back. Put it on the panel object (next to its
// RectTransform) and call Play when the panel is shown; Play is also callable by name.
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"

namespace strike {

class PanelMoveIn : public Behaviour {
    STRIKE_TYPE(PanelMoveIn, Behaviour)
    static void Reflect(TypeBuilder<PanelMoveIn>& b);

    Vector2 fromOffset{0, -600};  // canvas units; (0, -600) comes up from below the screen
    float duration = 0.4f;        // seconds, 0.2..0.6 typical
    float delay = 0;              // seconds before it starts moving
    Ease ease = Ease::EaseOutBack;
    bool realTime = true;  // result panels slide in over a paused game

    // Starts (or restarts) the slide; logged and ignored without a RectTransform.
    void Play();
    bool isPlaying() const;

  private:
    TweenHandle tween_;
};

}  // namespace strike
