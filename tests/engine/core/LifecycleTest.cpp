/*
 * Checks when the engine calls behaviour hooks, by stepping an engine frame by frame and comparing
 * the order in which the hooks ran. Small behaviours append a label to the shared list calls, or
 * count their own calls, and each test compares that record with the expected one. The fixture
 * empties the list before each test, and many tests clear it again after setup so that the
 * comparison covers just the step of interest. Hooks fire either at once, inside calls such as
 * AddComponent and SetActive, or later, inside StepFrames, and the tests rely on that difference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace strike {
namespace {

std::vector<std::string> calls;

class Recorder : public Behaviour {
    STRIKE_TYPE(Recorder, Behaviour)
    std::string label = "r";
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void FixedUpdate() override { calls.push_back(label + ".FixedUpdate"); }
    void Update() override { calls.push_back(label + ".Update"); }
    void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

// Overrides nothing: it must never appear in a dispatch list.
class Silent : public Behaviour {
    STRIKE_TYPE(Silent, Behaviour)
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { calls.clear(); }
    // GoogleTest builds a new fixture for each test, so time, scenes and objects start afresh with
    // this engine. GameObject::Create and Time take no engine argument and work on the current
    // one.
    EngineContext engine;
};

TEST_F(LifecycleTest, CreationThenFirstFrameFollowsTheFrameOrder) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));

    // Awake and OnEnable already ran inside AddComponent. Start waits for the first frame, so it
    // belongs to the next comparison.
    calls.clear();
    engine.StepFrames(2);  // 2 × 1/60 s: one physics tick lands in the second frame
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate",
                                               "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<Recorder>();
    // The child is active itself, but its parent is not, so not even Awake may run in these
    // frames.
    engine.StepFrames(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    calls.clear();
    // No frame is stepped between the two switches, so the hooks must come from SetActive itself,
    // and Start cannot appear in the list.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));  // Awake once
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdatesAndStartWaitsForEnable) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    // Switched off before the first frame, so Start is still owed when the behaviour is enabled
    // again.
    r->SetEnabled(false);
    calls.clear();
    engine.StepFrames(2);
    EXPECT_TRUE(calls.empty());
    r->SetEnabled(true);
    engine.StepFrames(1);
    // Stops the test here if the list is too short, because indexing past its end below would be
    // undefined. Later hooks of the same frame are left unchecked.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "r.OnEnable");
    EXPECT_EQ(calls[1], "r.Start");
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheUpdatePhase) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    Ref<GameObject> ref(go);
    // Gets Start out of the way and leaves 1/60 s of game time towards the next physics tick. The
    // frame stepped below brings that to 0.033 s, past the 0.02 s step, which is why FixedUpdate
    // shows up in the expected list.
    engine.StepFrames(1);
    calls.clear();

    Object::Destroy(go);
    EXPECT_TRUE(ref);  // still alive until the frame's update phase ends
    engine.StepFrames(1);
    EXPECT_FALSE(ref);
    // The frame it was destroyed in still ran its Update and LateUpdate.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate",
                                               "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyUsesGameTime) {
    GameObject* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    Object::Destroy(go, 0.5f);
    // The clock reaches 0.4 s, short of the 0.5 s delay. The paused second adds nothing, and the
    // last 0.2 s brings it to 0.6 s, so the object goes.
    engine.StepSeconds(0.4f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0);
    engine.StepSeconds(1.0f);
    EXPECT_TRUE(ref);  // paused: game time stands still
    Time::SetTimeScale(1);
    engine.StepSeconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, OnlyOverriddenHooksAreRegistered) {
    // hooks is a bit mask with a bit for each overridden hook, so a type that overrides nothing
    // has the value 0.
    EXPECT_EQ(TypeRegistry::Of<Silent>().hooks, 0u);
    const unsigned recorderHooks = TypeRegistry::Of<Recorder>().hooks;
    EXPECT_TRUE(recorderHooks & kHookUpdate);
    EXPECT_FALSE(recorderHooks & kHookOnGUI);
}

TEST_F(LifecycleTest, TimeAdvancesByClampedScaledFrameTime) {
    engine.RunFrame(1.0f);  // a long hitch counts as 0.333 s
    EXPECT_NEAR(Time::deltaTime(), 0.333f, 1e-6);
    Time::SetTimeScale(0.5f);
    // Adds 0.1 * 0.5 = 0.05 s of game time to the clamped 0.333 s, giving 0.383 s. Real time is
    // neither clamped nor scaled, so it reads 1.0 + 0.1 = 1.1 s.
    engine.RunFrame(0.1f);
    EXPECT_NEAR(Time::deltaTime(), 0.05f, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1f, 1e-6);
    EXPECT_NEAR(Time::time(), 0.383f, 1e-5);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.1f, 1e-5);
    EXPECT_EQ(Time::frameCount(), 2);
}

class FixedProbe : public Behaviour {
    STRIKE_TYPE(FixedProbe, Behaviour)
    float seenDelta = -1;
    int ticks = 0;
    void FixedUpdate() override {
        // Inside FixedUpdate, deltaTime reads as the fixed step of 0.02 s, not as the 1/60 s of
        // the frame around it.
        seenDelta = Time::deltaTime();
        ++ticks;
    }
};

TEST_F(LifecycleTest, PhysicsTicksFollowGameTimeAndStopWhenPaused) {
    auto* probe = GameObject::Create("p")->AddComponent<FixedProbe>();
    engine.StepSeconds(1.0f);  // 60 frames of 1/60 s
    // One second of game time holds 1 / 0.02 = 50 ticks, although 60 frames were run.
    EXPECT_EQ(probe->ticks, 50);
    EXPECT_FLOAT_EQ(probe->seenDelta, 0.02f);
    Time::SetTimeScale(0);
    engine.StepSeconds(1.0f);
    EXPECT_EQ(probe->ticks, 50);
}

// Records whether a later object of the same scene already exists during Awake.
class Looker : public Behaviour {
    STRIKE_TYPE(Looker, Behaviour)
    void Awake() override { calls.push_back(GameObject::Find("second") ? "found" : "missing"); }
};

TEST_F(LifecycleTest, SceneLoadWakesEveryObjectAfterAllExist) {
    // The Looker is added before "second" exists. If Awake ran inside AddComponent, as it does
    // outside a scene load, it would record "missing".
    engine.scenes().builders().Register("Two", [](Scene& s) {
        s.CreateObject("first")->AddComponent<Looker>();
        s.CreateObject("second");
    });
    ASSERT_TRUE(engine.scenes().LoadNow("Two"));
    EXPECT_EQ(calls, (std::vector<std::string>{"found"}));
}

// Update order matters below: a behaviour that switches itself off, one that trims the
// engine's memory mid-walk (as the game does every few frames), then a counter.
class SwitchesOff : public Behaviour {
    STRIKE_TYPE(SwitchesOff, Behaviour)
    void Update() override { SetEnabled(false); }
};
class Trimmer : public Behaviour {
    STRIKE_TYPE(Trimmer, Behaviour)
    void Update() override { engine().TrimMemory(); }
};
class UpdateCounter : public Behaviour {
    STRIKE_TYPE(UpdateCounter, Behaviour)
    int updates = 0;
    void Update() override { ++updates; }
};

TEST_F(LifecycleTest, TrimmingMemoryDuringUpdateSkipsNobody) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<SwitchesOff>();
    go->AddComponent<Trimmer>();
    auto* counter = go->AddComponent<UpdateCounter>();
    // In the first frame one behaviour leaves the walk and the next trims memory while the walk is
    // still going on. The counter comes after both, so a walk that lost its place would leave it
    // below 3.
    engine.StepFrames(3);
    EXPECT_EQ(counter->updates, 3);
}

// A crosshair that a scope on the same object hides while zoomed and shows again when the
// scope goes away; the crosshair is retired first when the object is destroyed.
class Crosshair : public Behaviour {
    // The empty Update still counts as an override. It puts the crosshair in the Update walk,
    // which the test below needs.
    STRIKE_TYPE(Crosshair, Behaviour)
    void Update() override {}
    void OnEnable() override { calls.push_back("crosshair.OnEnable"); }
    void OnDestroy() override { calls.push_back("crosshair.OnDestroy"); }
};
class Scope : public Behaviour {
    STRIKE_TYPE(Scope, Behaviour)
    Ref<Crosshair> crosshair;
    // Also runs while the whole object is being destroyed, when the crosshair may already be on
    // its way out.
    void OnDisable() override {
        if (crosshair) crosshair->SetEnabled(true);
    }
};

TEST_F(LifecycleTest, ADyingBehaviourCannotBeEnabledAgain) {
    GameObject* go = GameObject::Create("gun");
    auto* crosshair = go->AddComponent<Crosshair>();
    go->AddComponent<Scope>()->crosshair = crosshair;
    // Disabled up front, so that the scope's SetEnabled(true) during destruction would be a real
    // change and would log crosshair.OnEnable if it were let through.
    crosshair->SetEnabled(false);
    engine.StepFrames(1);
    calls.clear();
    Object::Destroy(go);
    engine.StepFrames(2);  // the Update walk must not reach the freed crosshair
    EXPECT_EQ(calls, (std::vector<std::string>{"crosshair.OnDestroy"}));
}

}  // namespace
}  // namespace strike
