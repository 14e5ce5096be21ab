/*
 * Checks the order in which the engine runs its systems in each phase of a frame, and the order in
 * which it tears them down. Probe systems and behaviours append a line to one shared list when
 * they are called; a test clears the list, makes systems through GetSystem, runs a frame or more
 * and compares the whole list. The cases cover creation order, systems made in the middle of a
 * phase, one system held by another, and where the interface phase falls among destroys and
 * drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace strike {
namespace {

// Global because the engine constructs systems itself and hands them only the context, so a probe
// has no other way to reach the test. It also outlives the engine, which lets destructors write to
// it.
std::vector<std::string> calls;

// Writes down every phase it is run in, as "Phase name".
template <SystemStage Stage, char Name>
class Probe : public EngineSystem {
  public:
    // The stage alone decides the order under test. The name makes two probes of the same stage
    // different types, so that the engine holds both.
    static constexpr SystemStage kStage = Stage;
    explicit Probe(EngineContext&) {}
    void BeginFrame() override { Note("BeginFrame"); }
    void PhysicsStep(float) override { Note("PhysicsStep"); }
    void AfterUpdate() override { Note("AfterUpdate"); }
    void Animate() override { Note("Animate"); }
    void AfterLateUpdate() override { Note("AfterLateUpdate"); }
    void UpdateInterface() override { Note("UpdateInterface"); }
    void Render() override { Note("Render"); }
    void Present() override { Note("Present"); }
    void EndFrame() override { Note("EndFrame"); }

  private:
    // Name is a char, appended to a std::string: ("Render", 'r') becomes "Render r".
    static void Note(const std::string& phase) { calls.push_back(phase + " " + Name); }
};

using InputProbe = Probe<SystemStage::Input, 'i'>;
using AudioProbe = Probe<SystemStage::Audio, 'a'>;
using AudioTwin = Probe<SystemStage::Audio, 'b'>;  // shares the stage: a tie to break
using RenderProbe = Probe<SystemStage::Render, 'r'>;
using InterfaceProbe = Probe<SystemStage::Interface, 'u'>;

// Listed in the order a frame goes through them; the expected list is built from this.
const std::vector<std::string> kPhases = {
    "BeginFrame",      "PhysicsStep", "AfterUpdate", "Animate",  "AfterLateUpdate",
    "UpdateInterface", "Render",      "Present",     "EndFrame",
};

// One frame with a physics tick, the probes made in `order` (indices into the makers below).
std::vector<std::string> FrameWithProbesMadeIn(const std::vector<int>& order) {
    calls.clear();
    EngineContext engine;
    const std::function<void()> makers[] = {
        [&] { engine.GetSystem<InterfaceProbe>(); }, [&] { engine.GetSystem<RenderProbe>(); },
        [&] { engine.GetSystem<AudioTwin>(); },      [&] { engine.GetSystem<AudioProbe>(); },
        [&] { engine.GetSystem<InputProbe>(); },
    };
    // Asking for a system the engine does not have yet creates it, so the order of these calls is
    // the order of creation.
    for (int i : order) makers[i]();
    // 0.02 s is enough for one physics tick, without which PhysicsStep would be missing from the
    // list.
    engine.RunFrame(0.02f);
    return calls;
}

TEST(SystemOrder, EveryPhaseRunsSystemsByStageWhateverOrderTheyWereMadeIn) {
    // Must start sorted: next_permutation stops after the highest order, so only from the lowest
    // one does the loop below reach the other 119.
    std::vector<int> order = {0, 1, 2, 3, 4};  // the interface first, input last
    const std::vector<std::string> first = FrameWithProbesMadeIn(order);

    const auto at = [&](const std::string& call) {
        return std::find(first.begin(), first.end(), call) - first.begin();
    };
    // Which twin goes first is left open. Whatever the first frame shows is then demanded of every
    // phase, and of every other creation order.
    const bool twinFirst = at("BeginFrame b") < at("BeginFrame a");
    std::vector<std::string> expected;
    // Nine phases with five probes each give 45 entries.
    for (const std::string& phase : kPhases)
        for (char name : {'i', twinFirst ? 'b' : 'a', twinFirst ? 'a' : 'b', 'r', 'u'})
            expected.push_back(phase + " " + name);
    EXPECT_EQ(first, expected);

    while (std::next_permutation(order.begin(), order.end()))
        ASSERT_EQ(FrameWithProbesMadeIn(order), first)
            << "made in order " << order[0] << order[1] << order[2] << order[3] << order[4];
}

// In its first AfterUpdate, makes a system of a later stage and one of an earlier stage.
class Maker : public EngineSystem {
  public:
    static constexpr SystemStage kStage = SystemStage::Audio;
    explicit Maker(EngineContext& engine) : engine_(engine) {}
    void AfterUpdate() override {
        calls.push_back("AfterUpdate m");
        if (made_) return;
        made_ = true;
        engine_.GetSystem<InterfaceProbe>();
        // An earlier stage goes in ahead of the maker: the systems go from m, u to i, m, u. The
        // maker moves from place 0 to 1, so a loop that simply went on to place 1 would run it a
        // second time.
        engine_.GetSystem<InputProbe>();
    }

  private:
    EngineContext& engine_;
    bool made_ = false;
};

TEST(SystemOrder, ASystemMadeDuringAPhaseTakesPartAtItsStage) {
    calls.clear();
    EngineContext engine;
    engine.GetSystem<Maker>();
    engine.StepFrames(2);
    std::vector<std::string> seen;
    // Keeps the phase in which the systems are made and the one after it, enough to see when each
    // newcomer joins.
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(seen), [](const std::string& c) {
        return c.starts_with("AfterUpdate") || c.starts_with("AfterLateUpdate");
    });
    // The later stage joins the phase under way, the earlier one from the next phase on; the
    // maker runs once per phase although the list shifted under it.
    EXPECT_EQ(seen, (std::vector<std::string>{"AfterUpdate m", "AfterUpdate u",          // frame 0
                                              "AfterLateUpdate i", "AfterLateUpdate u",  //
                                              "AfterUpdate i", "AfterUpdate m",
                                              "AfterUpdate u",  // frame 1
                                              "AfterLateUpdate i", "AfterLateUpdate u"}));
}

// Teardown: a system another one took in its constructor outlives it, whatever the stages.
class Held : public EngineSystem {
  public:
    static constexpr SystemStage kStage = SystemStage::Content;
    explicit Held(EngineContext&) {}
    ~Held() override { calls.push_back("Held gone"); }
    // Read by Holder's destructor, so the message there depends on this object still being alive.
    std::string name = "Held";
};

class Holder : public EngineSystem {
  public:
    static constexpr SystemStage kStage = SystemStage::Input;
    // Asking here creates Held while Holder is still under construction, which is how the engine
    // can come to know the dependency.
    explicit Holder(EngineContext& engine) : held_(engine.GetSystem<Held>()) {}
    ~Holder() override { calls.push_back("Holder gone, " + held_.name + " still there"); }

  private:
    Held& held_;
};

TEST(SystemOrder, TeardownKeepsASystemUntilTheOneHoldingItIsGone) {
    calls.clear();
    {
        EngineContext engine;
        engine.GetSystem<Holder>();
        engine.StepFrames(1);
    }
    // Compared after the block, because the entries are written while the engine is being
    // destroyed.
    EXPECT_EQ(calls, (std::vector<std::string>{"Holder gone, Held still there", "Held gone"}));
}

// Destroys its victim in Update and writes down LateUpdate and the end of the frame.
class FrameNotes : public Behaviour {
    STRIKE_TYPE(FrameNotes, Behaviour)
    Ref<GameObject> victim;
    void Start() override { StartCoroutine(AtEndOfFrame()); }
    void Update() override {
        // Destroy only queues the object. Its OnDestroy is noted after AfterLateUpdate, not here
        // in Update.
        if (victim) Destroy(victim.get());
    }
    void LateUpdate() override { calls.push_back("LateUpdate"); }
    Routine AtEndOfFrame() {
        co_await WaitForEndOfFrame();
        calls.push_back("end-of-frame wait");
    }
};

// Marks the moment at which the queued destroy is really carried out.
class Victim : public Behaviour {
    STRIKE_TYPE(Victim, Behaviour)
    void OnDestroy() override { calls.push_back("deferred destroy"); }
};

TEST(SystemOrder, TheInterfacePhaseRunsHeadlessBetweenDestroysAndDrawing) {
    calls.clear();
    EngineContext engine;  // headless
    engine.GetSystem<InterfaceProbe>();
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<Victim>();
    GameObject::Create("notes")->AddComponent<FrameNotes>()->victim = victim;
    engine.StepFrames(1);
    // PhysicsStep is absent because this single step brings no physics tick. The destroy comes
    // before UpdateInterface, so the interface no longer meets the victim, and the end-of-frame
    // wait resumes between Present and EndFrame.
    EXPECT_EQ(calls, (std::vector<std::string>{"BeginFrame u", "AfterUpdate u", "Animate u",
                                               "LateUpdate", "AfterLateUpdate u",
                                               "deferred destroy", "UpdateInterface u", "Render u",
                                               "Present u", "end-of-frame wait", "EndFrame u"}));
}

}  // namespace
}  // namespace strike
