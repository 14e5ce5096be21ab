/*
 * Tests timed sequences, which are coroutines owned by a behaviour, and delayed calls made by
 * name. The fixture owns an engine and one Sequencer; a test starts a sequence, steps the engine
 * by frames or seconds, and reads the order of events from the log strings. Starting runs the body
 * up to its first wait, and later parts run only while the engine steps. The tests also cover what
 * ends a sequence early: stopping it by name, deactivating its object or destroying it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace strike {
namespace {

class Sequencer : public Behaviour {
    STRIKE_TYPE(Sequencer, Behaviour)
    static void Reflect(TypeBuilder<Sequencer>& b) {
        // Registration is what makes a member reachable by its string name:
        // StartCoroutine("Reload") finds the sequence, and Invoke("Ping") the method.
        b.Sequence("Reload", &Sequencer::Reload);
        b.Method("Ping", &Sequencer::Ping);
        b.Method("Heal", &Sequencer::Heal);
    }

    std::vector<std::string> log;
    int pings = 0;

    Routine Reload() {
        log.push_back("reload start");
        co_await WaitForSeconds(1.0f);
        log.push_back("reload done");
    }
    Routine GameTimer(float s) {
        co_await WaitForSeconds(s);
        log.push_back("game");
    }
    Routine RealTimer(float s) {
        co_await WaitForSecondsRealtime(s);
        log.push_back("real");
    }
    Routine Inner() {
        log.push_back("inner start");
        co_await NextFrame();
        log.push_back("inner end");
    }
    Routine Outer() {
        log.push_back("outer start");
        co_await Inner();
        log.push_back("after inner");
        co_await Inner();
        log.push_back("outer end");
    }
    Routine Frames() {
        for (int i = 0; i < 3; ++i) {
            // The frame number is read when the body runs, so the log shows in which frame each
            // resume took place.
            log.push_back("frame " + std::to_string(Time::frameCount()));
            co_await NextFrame();
        }
    }
    Routine Ticks() {
        for (int i = 0; i < 2; ++i) {
            // The wait comes before the entry, so each "tick" stands for one resume and starting
            // the sequence logs nothing.
            co_await WaitForFixedUpdate();
            log.push_back("tick");
        }
    }
    void Ping() { ++pings; }
    void Heal(float) {}
};

class RoutineTest : public ::testing::Test {
  protected:
    // The engine must be declared before seq: members are initialised in this order, and Create
    // takes no engine argument, so it relies on one being current already.
    EngineContext engine;
    Sequencer* seq = GameObject::Create("seq")->AddComponent<Sequencer>();
};

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstWaitThenOncePerFrame) {
    seq->StartCoroutine(seq->Frames());
    EXPECT_EQ(seq->log, (std::vector<std::string>{"frame 0"}));
    // The first of these steps is still frame 0, in which the sequence has already run, so it
    // resumes only in the second and third.
    engine.StepFrames(3);
    EXPECT_EQ(seq->log, (std::vector<std::string>{"frame 0", "frame 1", "frame 2"}));
    EXPECT_EQ(engine.routineCount(), 1u);  // waiting after its last entry
    engine.StepFrames(1);
    EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(RoutineTest, PauseHoldsGameTimeWaitsAndDelayedCallsButNotRealTimeWaits) {
    seq->StartCoroutine(seq->GameTimer(0.5f));
    seq->StartCoroutine(seq->RealTimer(0.5f));
    seq->Invoke("Ping", 0.5f);
    Time::SetTimeScale(0);
    // StepSeconds advances real time even at scale 0, so the realtime wait runs out while the two
    // game-time ones stand still.
    engine.StepSeconds(1.0f);
    EXPECT_EQ(seq->log, (std::vector<std::string>{"real"}));
    EXPECT_EQ(seq->pings, 0);
    EXPECT_TRUE(seq->IsInvoking("Ping"));

    Time::SetTimeScale(1);
    // No game time passed during the pause, so the full 0.5 s is still to go and 0.6 s covers it.
    engine.StepSeconds(0.6f);
    EXPECT_EQ(seq->log, (std::vector<std::string>{"real", "game"}));
    EXPECT_EQ(seq->pings, 1);
    EXPECT_FALSE(seq->IsInvoking("Ping"));
}

TEST_F(RoutineTest, StopByNameEndsARunningSequence) {
    seq->StartCoroutine("Reload");
    // Serves as a control: it ends at 0.2 s, which shows that stopping "Reload" by name at 0.5 s,
    // before its wait of 1 s is over, is what keeps "reload done" out of the log.
    seq->StartCoroutine(seq->GameTimer(0.2f), "Other");
    engine.StepSeconds(0.5f);
    seq->StopCoroutine("Reload");
    engine.StepSeconds(1.0f);
    EXPECT_EQ(seq->log, (std::vector<std::string>{"reload start", "game"}));
}

TEST_F(RoutineTest, NestedSequencesRunToCompletionInOrder) {
    seq->StartCoroutine(seq->Outer());
    // Frame 0 resumes nothing. Frame 1 ends the first Inner, goes on in Outer and starts the
    // second Inner within the same frame, and frame 2 ends both. An extra frame of delay on return
    // from a nested sequence would leave the log short.
    engine.StepFrames(3);
    EXPECT_EQ(seq->log,
              (std::vector<std::string>{"outer start", "inner start", "inner end", "after inner",
                                        "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, StoppingTheOuterSequenceEndsTheNestedOne) {
    seq->StartCoroutine(seq->Outer(), "Outer");
    seq->StopCoroutine("Outer");
    engine.StepFrames(3);
    // Inner was suspended inside Outer when the stop came, so "inner end" must not appear even
    // after enough frames for it.
    EXPECT_EQ(seq->log, (std::vector<std::string>{"outer start", "inner start"}));
    EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(RoutineTest, DeactivationAndDestructionStopSequencesButDisablingDoesNot) {
    seq->StartCoroutine(seq->GameTimer(0.1f));
    seq->SetEnabled(false);
    engine.StepSeconds(0.2f);
    EXPECT_EQ(seq->log, (std::vector<std::string>{"game"}));

    seq->StartCoroutine(seq->GameTimer(0.1f));
    seq->gameObject()->SetActive(false);
    // Reactivating at once shows that deactivation ended the sequence for good instead of holding
    // it; the log keeps its single entry from before.
    seq->gameObject()->SetActive(true);
    engine.StepSeconds(0.2f);
    EXPECT_EQ(seq->log.size(), 1u);

    seq->StartCoroutine(seq->GameTimer(0.1f));
    Object::Destroy(seq->gameObject());
    // From here on only the engine is asked, because seq belongs to the destroyed object.
    engine.StepSeconds(0.2f);
    EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(RoutineTest, PhysicsTickWaitsResumeOncePerTick) {
    seq->StartCoroutine(seq->Ticks());
    engine.RunFrame(0.02f);
    EXPECT_EQ(seq->log.size(), 1u);
    // Half a tick's worth of time is carried over; the next 0.01 s completes the 0.02 s and brings
    // the second tick.
    engine.RunFrame(0.01f);  // no tick this frame
    EXPECT_EQ(seq->log.size(), 1u);
    engine.RunFrame(0.01f);
    EXPECT_EQ(seq->log.size(), 2u);
}

TEST_F(RoutineTest, RepeatingInvokeAndCancel) {
    seq->InvokeRepeating("Ping", 0.1f, 0.25f);
    engine.StepSeconds(0.65f);  // due at 0.1, 0.35, 0.6
    EXPECT_EQ(seq->pings, 3);
    seq->CancelInvoke("Ping");
    // Without the cancel, calls would fall due at 0.85, 1.1, 1.35 and 1.6 s, so an unchanged count
    // proves that the repetition is gone.
    engine.StepSeconds(1.0f);
    EXPECT_EQ(seq->pings, 3);
}

TEST_F(RoutineTest, UnknownNamesAreReportedNotRun) {
    LogCapture capture;
    EXPECT_FALSE(seq->StartCoroutine("Nope"));
    seq->Invoke("Nope", 0);
    seq->Invoke("Heal", 0);  // a delayed call has no argument to give
    // One error for each of the three refused requests.
    EXPECT_EQ(capture.Count(LogLevel::Error), 3);
    EXPECT_FALSE(seq->IsInvoking("Heal"));
}

// Waits for the end of the frame it is in, then again for the end of the next one.
class FrameEnder : public Behaviour {
    STRIKE_TYPE(FrameEnder, Behaviour)
    std::vector<std::string> log;
    bool begun = false;
    Routine MarkEnds() {
        for (int i = 0; i < 2; ++i) {
            co_await WaitForEndOfFrame();
            log.push_back("end " + std::to_string(Time::frameCount()));
        }
    }
    void Update() override {
        // Update runs every frame, so the flag keeps this to one sequence. Starting it inside
        // Update puts the first wait in the middle of frame 0, which is why "end 0" follows "late
        // 0".
        if (!begun) StartCoroutine(MarkEnds());
        begun = true;
    }
    void LateUpdate() override { log.push_back("late " + std::to_string(Time::frameCount())); }
};

TEST_F(RoutineTest, EndOfFrameWaitResumesAfterTheFrameItWasIssuedIn) {
    auto* ender = GameObject::Create("ender")->AddComponent<FrameEnder>();
    engine.StepFrames(3);
    EXPECT_EQ(ender->log,
              (std::vector<std::string>{"late 0", "end 0", "late 1", "end 1", "late 2"}));
}

TEST_F(RoutineTest, WaitsCountTheOwnersEngineNotTheCurrentOne) {
    {
        EngineContext other;  // becomes current and runs far ahead
        // The other clock now stands at 2 s. A wait measured on it would fall due at 2.1 s, far
        // beyond the 0.2 s that the owner's engine is stepped below.
        other.StepSeconds(2.0f);
        seq->StartCoroutine(seq->GameTimer(0.1f));
        seq->StartCoroutine(seq->Inner());
    }
    engine.StepSeconds(0.2f);
    EXPECT_EQ(seq->log, (std::vector<std::string>{"inner start", "inner end", "game"}));
}

// Starts a sequence from the hooks that run while it is being destroyed.
class LastWords : public Behaviour {
    STRIKE_TYPE(LastWords, Behaviour)
    int spoken = 0;
    Routine Speak() {
        co_await NextFrame();
        ++spoken;
    }
    // Both hooks try to start a sequence, so one destroyed LastWords asks twice.
    void OnDisable() override { StartCoroutine(Speak()); }
    void OnDestroy() override { StartCoroutine(Speak()); }
};

TEST_F(RoutineTest, SequencesStartedWhileBeingDestroyedAreRefused) {
    GameObject* go = GameObject::Create("dying");
    go->AddComponent<LastWords>();
    auto* single = GameObject::Create("part")->AddComponent<LastWords>();
    engine.StepFrames(1);
    LogCapture capture;
    Object::Destroy(go);
    // Destroys only the component, while the call before it takes the whole object; both ways must
    // refuse.
    Object::Destroy(single);
    engine.StepFrames(1);
    EXPECT_EQ(engine.routineCount(), 0u);  // none left to resume inside freed objects
    // Two components with two hooks each make four refusals.
    EXPECT_EQ(capture.Count(LogLevel::Error, "timed sequence not started"), 4);
}

}  // namespace
}  // namespace strike
