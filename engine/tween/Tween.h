#pragma once
// Tweens on the current engine: count-ups with a per-step callback, moves and scales of a
// transform, and panel move-ins. Each takes `seconds` (0 or more; 0 ends on the first step)
// and options (easing, game or real time, delay, completion callback).
//
// Every tween belongs to an object: a move, scale or move-in to what it moves, a count-up to
// the owner it is given. Once that object is destroyed the tween stops quietly, without its
// onComplete, and its callbacks are never called again, so they may capture the owner:
//
//   TweenOptions options;
//   options.clock = TweenClock::Real;  // counts on over a paused game
//   Tween::Value(*this, 0, reward, 3.0f, [this](int v) { ShowReward(v); }, options);
//
// Steps run once per frame after Update (see TweenSystem).
#include <functional>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/TweenSystem.h"

namespace strike {

class Object;
class RectTransform;
class Transform;

class Tween {
  public:
    Tween() = delete;

    // Counts from `from` to `to` for `owner`: onStep gets the current value every frame the
    // tween advances; the last call is exactly `to`, before onComplete. Integers are rounded,
    // so a linear count-up is monotone (0 to 120 over 1 s at 60 frames a second reports 2,
    // 4, ... 120). CancelAll(owner) ends it.
    static TweenHandle Value(Object& owner, int from, int to, float seconds,
                             std::function<void(int)> onStep, TweenOptions options = {});
    static TweenHandle Value(Object& owner, float from, float to, float seconds,
                             std::function<void(float)> onStep, TweenOptions options = {});

    // World position, local position and local scale, from where they are when the tween
    // begins (after its delay) to exactly `to`.
    static TweenHandle Move(Transform* transform, const Vector3& to, float seconds,
                            TweenOptions options = {});
    static TweenHandle LocalMove(Transform* transform, const Vector3& to, float seconds,
                                 TweenOptions options = {});
    static TweenHandle Scale(Transform* transform, const Vector3& to, float seconds,
                             TweenOptions options = {});

    // Slides an interface element in: it jumps to its laid-out anchoredPosition plus
    // `fromOffset` (canvas units) at once and slides back to the laid-out position. Started
    // again mid-slide, it keeps the original laid-out position.
    static TweenHandle MoveIn(RectTransform* rect, const Vector2& fromOffset, float seconds,
                              TweenOptions options = {});

    static bool Cancel(TweenHandle handle);
    // Every tween on `target`; a GameObject also ends those on its components.
    static int CancelAll(const Object* target);
    static bool IsRunning(TweenHandle handle);
};

}  // namespace strike
