/*
 * Translates the typed tween calls into TweenSystem requests on the current engine. Moves and
 * scales go through StartMove and count-ups through StartValue, which wraps the caller's callback;
 * MoveIn builds its own request because it also has to find the resting place and move the element
 * at once. No state is kept here: the system owns the running tweens, and callers hold only
 * handles.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/EngineContext.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace strike {
namespace {

// Looked up on each call, so a tween goes to whichever engine is current at that moment.
TweenSystem& System() {
    return EngineContext::Current().GetSystem<TweenSystem>();
}

// Leaves request.from unset, which makes the system read the start value when the delay is over,
// not now.
TweenHandle StartMove(TweenSystem::Kind kind, Transform* transform, const Vector3& to,
                      float seconds, TweenOptions options) {
    TweenSystem::Request request;
    request.kind = kind;
    request.target = transform;
    request.seconds = seconds;
    request.options = std::move(options);
    request.to = to;
    return System().Start(std::move(request));
}

// A count-up: `onValue` gets the eased progress and whether this is the last step.
TweenHandle StartValue(Object& owner, float seconds, TweenOptions options,
                       std::function<void(float, bool)> onValue, bool hasStep) {
    TweenSystem::Request request;
    request.target = &owner;
    request.seconds = seconds;
    request.options = std::move(options);
    // The wrapping lambda is never empty, even around an empty callback. Leaving onValue unset
    // lets Start refuse the request instead of calling an empty function on the first step.
    if (hasStep) request.onValue = std::move(onValue);
    return System().Start(std::move(request));
}

}  // namespace

TweenHandle Tween::Value(Object& owner, int from, int to, float seconds,
                         std::function<void(int)> onStep, TweenOptions options) {
    // Must be read before the lambda's capture moves onStep away.
    const bool hasStep = static_cast<bool>(onStep);
    return StartValue(
        owner, seconds, std::move(options),
        [from, to, step = std::move(onStep)](float eased, bool last) {
            // In double, so counts beyond float precision still land on whole numbers.
            step(last ? to : static_cast<int>(std::lround(from + (double(to) - from) * eased)));
        },
        hasStep);
}

TweenHandle Tween::Value(Object& owner, float from, float to, float seconds,
                         std::function<void(float)> onStep, TweenOptions options) {
    const bool hasStep = static_cast<bool>(onStep);
    return StartValue(
        owner, seconds, std::move(options),
        [from, to, step = std::move(onStep)](float eased, bool last) {
            // The last step reports `to` itself, since from + (to - from) can miss it by a
            // rounding error.
            step(last ? to : from + (to - from) * eased);
        },
        hasStep);
}

TweenHandle Tween::Move(Transform* transform, const Vector3& to, float seconds,
                        TweenOptions options) {
    return StartMove(TweenSystem::Kind::Position, transform, to, seconds, std::move(options));
}

TweenHandle Tween::LocalMove(Transform* transform, const Vector3& to, float seconds,
                             TweenOptions options) {
    return StartMove(TweenSystem::Kind::LocalPosition, transform, to, seconds, std::move(options));
}

TweenHandle Tween::Scale(Transform* transform, const Vector3& to, float seconds,
                         TweenOptions options) {
    return StartMove(TweenSystem::Kind::LocalScale, transform, to, seconds, std::move(options));
}

TweenHandle Tween::MoveIn(RectTransform* rect, const Vector2& fromOffset, float seconds,
                          TweenOptions options) {
    TweenSystem& system = System();
    TweenSystem::Request request;
    request.kind = TweenSystem::Kind::AnchoredPosition;
    request.target = rect;
    request.seconds = seconds;
    request.options = std::move(options);
    // A null rect skips the positioning and goes on to Start, which deals with the missing target.
    if (rect) {
        // A move-in already under way knows where the element really belongs.
        const Vector2 home = system.CancelKind(rect, request.kind).value_or(rect->anchoredPosition);
        // With a resting place of (0, 0) and a replay while the panel is at (0, -200), the
        // cancelled slide's end value (0, 0) is used. Taking the current position would shift the
        // panel's home on each replay.
        request.to = home;
        request.from = Vector3(home + fromOffset);
        // Jumps now so the panel does not show at its resting place during the delay or until the
        // first step. A non-finite offset is not written, as Start will refuse that tween.
        if (std::isfinite(fromOffset.x) && std::isfinite(fromOffset.y))
            rect->anchoredPosition = home + fromOffset;
    }
    return system.Start(std::move(request));
}

bool Tween::Cancel(TweenHandle handle) {
    return System().Cancel(handle);
}
int Tween::CancelAll(const Object* target) {
    return System().CancelAll(target);
}
bool Tween::IsRunning(TweenHandle handle) {
    return System().IsRunning(handle);
}

}  // namespace strike
