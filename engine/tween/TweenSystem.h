#pragma once
// Runs the tweens of one engine once per frame, after Update and its sequences (the
// AfterUpdate phase): a tween started in Update takes its first step in the same frame, and
// animation sampling and LateUpdate see where it put things. Start tweens through Tween.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"

namespace strike {

class EngineContext;
class GameObject;

enum class TweenClock {
    Game,  // game seconds: holds while the time scale is 0
    Real,  // real seconds: runs on while paused (reward count-ups over a paused game)
};

struct TweenHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

struct TweenOptions {
    Ease ease = Ease::Linear;
    TweenClock clock = TweenClock::Game;
    float delay = 0;  // seconds on the tween's clock before its first step
    // After the last step has written the end value (or reported it), in the same tween pass.
    // Not called when the tween is cancelled or its target or owner is destroyed first.
    std::function<void()> onComplete;
};

class TweenSystem : public EngineSystem {
  public:
    static constexpr SystemStage kStage = SystemStage::Tween;

    enum class Kind { Value, Position, LocalPosition, LocalScale, AnchoredPosition };

    struct Request {
        Kind kind = Kind::Value;
        // The moved component, or the object a value tween belongs to; always set. The tween
        // and its callbacks are dropped once it is destroyed.
        Object* target = nullptr;
        float seconds = 0;
        TweenOptions options;
        // Value: called with the eased progress (exactly 1 on the last step, `last` true).
        std::function<void(float eased, bool last)> onValue;
        Vector3 to;                   // other kinds: the end value
        std::optional<Vector3> from;  // other kinds: start value; by default read when the
                                      // tween begins (after its delay)
    };

    explicit TweenSystem(EngineContext& engine);
    ~TweenSystem() override;

    // Starts a tween. A move, scale or move-in replaces a running one of the same kind on the
    // same target. Invalid input gives an empty handle: a null target or a value tween
    // without a step callback asserts in debug builds; a non-finite end value is logged; a
    // bad duration or delay is logged and taken as 0.
    TweenHandle Start(Request request);
    // Ends running tweens of `kind` on `target`; the end value of the last one, if any.
    std::optional<Vector3> CancelKind(const Object* target, Kind kind);

    // False when the tween already ended.
    bool Cancel(TweenHandle handle);
    // Ends every tween on `target` (and, for a GameObject, on its components). Returns how many.
    int CancelAll(const Object* target);
    bool IsRunning(TweenHandle handle) const;
    std::size_t runningCount() const;

    void AfterUpdate() override;

  private:
    struct Entry;
    Entry* FindLive(std::uint64_t id) const;
    void Step(Entry& e, float deltaTime);

    EngineContext& engine_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
};

}  // namespace strike
