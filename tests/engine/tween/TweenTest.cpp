/*
 * Runs tweens on an engine stepped by hand and checks their values, their clocks and the ways they
 * end: completion, cancelling, replacement, or the loss of their target or owner. A tween is
 * started through Tween with a target transform or an owner, is advanced by TweenSystem as frames
 * are stepped, and is asked about later through its handle. The system's running count shows
 * whether ended tweens were really let go.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace strike {
namespace {

// A score display counting up its own number, as the result panels do.
class ScoreCounter : public Behaviour {
    STRIKE_TYPE(ScoreCounter, Behaviour)
    int shown = 0;
    // `finalScore` gets the number shown once the count-up ends.
    void CountTo(int score, int& finalScore) {
        TweenOptions options;
        // Holds a reference to the caller's int, which must outlive the tween. `this` is covered
        // by making the component itself the owner below, so the tween ends with it.
        options.onComplete = [this, &finalScore] { finalScore = shown; };
        Tween::Value(
            *this, shown, score, 1.0f, [this](int v) { shown = v; }, options);
    }
};

class TweenTest : public ::testing::Test {
  protected:
    std::size_t Running() { return engine.GetSystem<TweenSystem>().runningCount(); }
    EngineContext engine;                         // 60 frames a second
    GameObject* hud = GameObject::Create("hud");  // owns the count-ups
};

TEST_F(TweenTest, IntCountUpReportsEveryFrameAndEndsOnTheTarget) {
    std::vector<int> seen;
    int completed = 0;
    TweenOptions options;
    options.onComplete = [&] {
        ++completed;
        // The final value has to be reported before completion, or code reading the shown number
        // here would get the one from a frame earlier.
        EXPECT_EQ(seen.back(), 120);  // after the last step
    };
    Tween::Value(
        *hud, 0, 120, 1.0f, [&](int v) { seen.push_back(v); }, options);
    engine.StepFrames(59);
    EXPECT_EQ(completed, 0);
    engine.StepFrames(1);
    ASSERT_EQ(seen.size(), 60u);
    // One frame of 60 on the way to 120: 120 / 60 = 2. The start value 0 itself is not reported.
    EXPECT_EQ(seen.front(), 2);
    EXPECT_EQ(seen.back(), 120);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    EXPECT_EQ(completed, 1);
    engine.StepFrames(5);
    EXPECT_EQ(seen.size(), 60u);
    EXPECT_EQ(Running(), 0u);
}

TEST_F(TweenTest, EveryEaseEndsExactlyOnTheTarget) {
    for (Ease ease :
         {Ease::Linear, Ease::EaseInQuad, Ease::EaseOutQuad, Ease::EaseInOutQuad, Ease::EaseInCubic,
          Ease::EaseOutCubic, Ease::EaseOutBack, Ease::EaseOutBounce}) {
        EXPECT_EQ(ApplyEase(ease, 0), 0.0f);
        // The curve may miss 1 by a rounding error, but the tween's last value may not miss its
        // target, which is why the checks after stepping use exact equality.
        EXPECT_NEAR(ApplyEase(ease, 1), 1.0f, 1e-6f);
        float lastFloat = -1;
        int lastInt = -1;
        TweenOptions options;
        options.ease = ease;
        // 0.1 + 0.6 is not 0.7 in floats: the end must be the target itself.
        Tween::Value(
            *hud, 0.1f, 0.7f, 0.5f, [&](float v) { lastFloat = v; }, options);
        Tween::Value(
            *hud, -3, 997, 0.5f, [&](int v) { lastInt = v; }, options);
        engine.StepSeconds(0.5f);
        EXPECT_EQ(lastFloat, 0.7f) << int(ease);
        EXPECT_EQ(lastInt, 997) << int(ease);
    }
    EXPECT_GT(ApplyEase(Ease::EaseOutBack, 0.7f), 1.0f);  // the overshoot
    EXPECT_LT(ApplyEase(Ease::EaseInQuad, 0.5f), 0.5f);
    EXPECT_GT(ApplyEase(Ease::EaseOutQuad, 0.5f), 0.5f);
}

TEST_F(TweenTest, RealTimeRunsWhilePausedAndGameTimeHolds) {
    float real = -1;
    float game = -1;
    TweenOptions realTime;
    realTime.clock = TweenClock::Real;
    Tween::Value(
        *hud, 0.0f, 1.0f, 1.0f, [&](float v) { real = v; }, realTime);
    // Without options a tween runs on game time, so this one freezes at 0.25 when the time scale
    // drops to 0. The other goes on to 0.75 and then 1.
    Tween::Value(*hud, 0.0f, 1.0f, 1.0f, [&](float v) { game = v; });
    engine.StepSeconds(0.25f);
    Time::SetTimeScale(0);
    engine.StepSeconds(0.5f);
    EXPECT_NEAR(real, 0.75f, 1e-4f);
    EXPECT_NEAR(game, 0.25f, 1e-4f);
    engine.StepSeconds(0.25f);
    EXPECT_EQ(real, 1.0f);
    EXPECT_NEAR(game, 0.25f, 1e-4f);
    Time::SetTimeScale(1);
    engine.StepSeconds(0.75f);
    EXPECT_EQ(game, 1.0f);
}

TEST_F(TweenTest, DelayWaitsAndMovesStartFromWhereTheTargetIsThen) {
    Transform* t = GameObject::Create("box")->transform();
    TweenOptions options;
    options.delay = 0.5f;
    Tween::Move(t, {10, 0, 0}, 0.5f, options);
    engine.StepSeconds(0.25f);
    EXPECT_EQ(t->position(), Vector3(0, 0, 0));
    t->SetPosition({4, 0, 0});  // moved by something else during the delay
    engine.StepSeconds(0.5f);
    // The first half of that step used up the delay and the second half covered half of the move:
    // 4 + (10 - 4) / 2 = 7. Reading the start when the tween was created would give 5.
    EXPECT_NEAR(t->position().x, 7.0f, 1e-3f);
}

// One kind of tween, paired with the getter for the value it drives, so that one test body serves
// them all.
struct MoveCase {
    const char* name;
    TweenHandle (*start)(Transform*, const Vector3&, float, TweenOptions);
    Vector3 (*read)(const Transform&);
};

class TweenMoveTest : public TweenTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(TweenMoveTest, ReachesItsTargetExactly) {
    // Under a moved, scaled parent, so world and local values differ.
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({100, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child");
    // False keeps the child's local values, so it starts at x = 100 in the world while its local
    // position is zero. A tween that mixed up the two spaces would end in the wrong place.
    child->transform()->SetParent(parent->transform(), false);
    const Vector3 target{0.3f, -1.7f, 2.9f};
    TweenOptions options;
    options.ease = Ease::EaseInOutQuad;
    const TweenHandle h = GetParam().start(child->transform(), target, 0.4f, options);
    engine.StepSeconds(0.2f);
    EXPECT_TRUE(Tween::IsRunning(h));
    // Half way the value must still be on its way, which catches a tween that jumps straight to
    // its end.
    EXPECT_FALSE(GetParam().read(*child->transform()) == target);
    engine.StepSeconds(0.2f);
    EXPECT_FALSE(Tween::IsRunning(h));
    const Vector3 got = GetParam().read(*child->transform());
    // A tolerance, because a world position passes through the parent: x = 0.3 is (0.3 - 100) / 2
    // = -49.85 locally and picks up rounding on the way back.
    EXPECT_NEAR(got.x, target.x, 1e-5f);
    EXPECT_NEAR(got.y, target.y, 1e-5f);
    EXPECT_NEAR(got.z, target.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenMoveTest,
    ::testing::Values(
        MoveCase{"Move", Tween::Move, [](const Transform& t) { return t.position(); }},
        MoveCase{"LocalMove", Tween::LocalMove,
                 [](const Transform& t) { return t.localPosition(); }},
        MoveCase{"Scale", Tween::Scale, [](const Transform& t) { return t.localScale(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, DestroyedTargetOrOwnerStopsQuietly) {
    GameObject* box = GameObject::Create("box");
    GameObject* panel = GameObject::Create("panel");
    int completions = 0;
    int steps = 0;
    TweenOptions options;
    options.onComplete = [&] { ++completions; };
    // The two ways a tween is tied to an object: this one moves the box's transform, the next is
    // owned by the panel and touches only the callback.
    const TweenHandle move = Tween::Move(box->transform(), {5, 0, 0}, 1.0f, options);
    const TweenHandle count = Tween::Value(
        *panel, 0, 100, 1.0f, [&](int) { ++steps; }, options);
    engine.StepSeconds(0.25f);
    const int stepsBefore = steps;
    Object::Destroy(box);
    Object::Destroy(panel);
    LogCapture log;
    engine.StepFrames(1);
    // Gone with their objects, before the tween pass has noticed.
    EXPECT_FALSE(Tween::IsRunning(move));
    // Cancel reports whether it ended a running tween, and this one already counts as over because
    // its owner is gone.
    EXPECT_FALSE(Tween::Cancel(count));
    engine.StepSeconds(1.0f);
    // Destruction lands at the end of that frame's update phase, after its tween step.
    EXPECT_EQ(steps, stepsBefore + 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Running(), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TweenTest, ACountUpEndsWithItsOwnerComponentWhileItsObjectStays) {
    auto* counter = hud->AddComponent<ScoreCounter>();
    int finalScore = -1;
    counter->CountTo(100, finalScore);
    engine.StepSeconds(0.5f);
    EXPECT_GT(counter->shown, 0);
    // Only the component goes. The tween must follow its owner and not the game object, which
    // lives on.
    Object::Destroy(counter);
    engine.StepSeconds(1.0f);  // a step into the freed counter would be a use after free
    // Still the starting value: a tween that loses its owner does not complete.
    EXPECT_EQ(finalScore, -1);
    EXPECT_EQ(Running(), 0u);
    EXPECT_EQ(hud->GetComponent<ScoreCounter>(), nullptr);
}

TEST_F(TweenTest, CancelAndCancelAllEndTweensWithoutCompleting) {
    GameObject* box = GameObject::Create("box");
    GameObject* other = GameObject::Create("other");
    int completions = 0;
    TweenOptions options;
    options.onComplete = [&] { ++completions; };
    // Tied to the other object, so it shows that CancelAll on the box leaves strangers alone.
    const TweenHandle kept = Tween::Move(other->transform(), {1, 0, 0}, 1.0f, options);
    const TweenHandle move = Tween::Move(box->transform(), {5, 0, 0}, 1.0f, options);
    Tween::Scale(box->transform(), {2, 2, 2}, 1.0f, options);
    Tween::Value(
        *box, 0, 10, 1.0f, [](int) {}, options);

    engine.StepSeconds(0.5f);
    EXPECT_TRUE(Tween::Cancel(move));
    // The handle is spent after the first call, so cancelling twice is harmless and says so by
    // returning false.
    EXPECT_FALSE(Tween::Cancel(move));
    // Two and not three, since the move was cancelled just above.
    EXPECT_EQ(Tween::CancelAll(box), 2);  // the scale on its transform and the owned value
    engine.StepSeconds(1.0f);
    // Half of the way to 5; cancelling neither finishes the move nor puts the box back.
    EXPECT_NEAR(box->transform()->position().x, 2.5f, 1e-3f);  // left where it was cancelled
    EXPECT_EQ(completions, 1);                                 // only the other object's move
    EXPECT_FALSE(Tween::IsRunning(kept));
}

TEST_F(TweenTest, ANewMoveReplacesTheRunningOneOnTheSameTarget) {
    Transform* t = GameObject::Create("box")->transform();
    const TweenHandle first = Tween::Move(t, {10, 0, 0}, 1.0f);
    engine.StepSeconds(0.5f);
    Tween::Move(t, {0, 10, 0}, 0.5f);
    EXPECT_FALSE(Tween::IsRunning(first));
    engine.StepSeconds(0.5f);
    // The first move would have reached (10, 0, 0) in this same moment. Were both still running
    // they would fight over the position; x = 0 shows that only the new one wrote it.
    EXPECT_EQ(t->position(), Vector3(0, 10, 0));
}

TEST_F(TweenTest, CallbacksMayStartAndCancelTweens) {
    Transform* t = GameObject::Create("box")->transform();
    // Declared ahead of the tween because the callback captures it by reference: the handle is
    // assigned when Value returns, well before the third step uses it.
    TweenHandle self;
    int steps = 0;
    TweenOptions chain;
    // Starts a tween on the same transform from inside the tween pass, so the system must cope
    // with its set of tweens changing while it works through them.
    chain.onComplete = [&] { Tween::Move(t, {0, 0, 3}, 0.25f); };
    Tween::Move(t, {3, 0, 0}, 0.25f, chain);
    self = Tween::Value(*hud, 0, 10, 1.0f, [&](int) {
        if (++steps == 3) Tween::Cancel(self);
    });
    // Just long enough for the two moves in a row, 0.25 + 0.25 seconds. The count-up would have
    // taken some 30 steps by then but stopped itself at 3.
    engine.StepSeconds(0.5f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(t->position(), Vector3(0, 0, 3));  // the second move started from (3, 0, 0)
}

TEST_F(TweenTest, BadInputIsReportedAndSafe) {
    LogCapture log;
    int last = -1;
    Tween::Value(*hud, 0, 7, -2.0f,
                 [&](int v) { last = v; });  // taken as 0: ends on the first step
    engine.StepFrames(1);
    EXPECT_EQ(last, 7);
    EXPECT_EQ(log.Count(LogLevel::Warning, "0 or more seconds"), 1);

    Transform* t = GameObject::Create("box")->transform();
    const TweenHandle h = Tween::Move(t, {std::nanf(""), 0, 0}, 1.0f);
    // A refused tween gives back an empty handle, which tests as false. Refusing at the start
    // keeps the NaN from ever reaching the transform, as the position check below confirms.
    EXPECT_FALSE(h);
    EXPECT_EQ(log.Count(LogLevel::Error, "not a finite number"), 1);
    engine.StepFrames(5);
    EXPECT_EQ(t->position(), Vector3(0, 0, 0));
}

}  // namespace
}  // namespace strike
