/*
 * Checks which listeners an event calls, in what order, and what ends a listener's life: its
 * token, its owner's removal or its owner's death. Listeners append tagged strings to a shared
 * vector, so one comparison shows who ran, with which value and in which order. Several tests
 * change the event or free owners from inside a running call, where a careless loop would touch
 * freed memory. The last test uses an engine fixture, because calls bound by name need game
 * objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiTestKit.h"
#include "engine/ui/UIEvent.h"

namespace strike {
namespace {

std::string Tagged(const char* tag, int v) {
    std::string s = tag;
    s += std::to_string(v);
    return s;
}

// A listener's owner that notes what it hears, as a HUD component would: a call after it
// is freed is a use after free the sanitizer reports.
class Hearer : public Object {
  public:
    // Keeps a reference to the log, so the vector has to outlive the hearer.
    explicit Hearer(std::vector<std::string>& log, std::string tag) : log_(log), tag_(tag) {}
    void Hear(int v) { log_.push_back(Tagged(tag_.c_str(), v)); }

  private:
    std::vector<std::string>& log_;
    std::string tag_;
};

TEST(UIEventTest, ListenersAddedOrRemovedWhileItRunsWaitForTheNextCall) {
    UIEvent<int> event;
    Object owner;
    std::vector<std::string> calls;
    // Declared ahead of the lambdas, which capture them by reference and read the tokens at call
    // time, after AddListener has filled them in.
    ListenerToken b = 0, self = 0;
    event.AddListener(owner, [&](int v) {
        calls.push_back(Tagged("a", v));
        if (v == 1) {
            // Removal takes effect at once: b is next in line, yet there is no "b1" in the result.
            // The listener added below waits, so c is first heard as "c2".
            event.RemoveListener(b);
            event.AddListener(owner, [&](int w) { calls.push_back(Tagged("c", w)); });
        }
    });
    b = event.AddListener(owner, [&](int v) { calls.push_back(Tagged("b", v)); });
    self = event.AddListener(owner, [&](int v) {
        calls.push_back(Tagged("self", v));
        event.RemoveListener(self);  // its own function stays alive until it returns
    });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "self1", "a2", "c2"}));
    // The listeners a and c remain; b and self are gone.
    EXPECT_EQ(event.listenerCount(), 2u);
    EXPECT_FALSE(event.RemoveListener(b));
    EXPECT_FALSE(event.RemoveListener(0));
    event.RemoveAllListeners();
    event.Invoke(3);
    EXPECT_EQ(calls.size(), 4u);
}

TEST(UIEventTest, AListenerWhoseOwnerDiedIsNeverCalledAndIsDropped) {
    UIEvent<int> event;
    std::vector<std::string> heard;
    auto gone = std::make_unique<Hearer>(heard, "gone");
    Hearer kept(heard, "kept");
    // While the listener's function exists, its copy brings the count to 2; a count of 1 later
    // proves the function was destroyed.
    auto captured = std::make_shared<int>(0);  // stands for what the listener holds
    event.AddListener(*gone, [g = gone.get(), captured](int v) { g->Hear(v); });
    event.AddListener(kept, [&kept](int v) { kept.Hear(v); });
    event.Invoke(1);
    gone.reset();
    // The dead owner's listener is left out of the count even before another Invoke.
    EXPECT_EQ(event.listenerCount(), 1u);
    event.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"gone1", "kept1", "kept2"}));
    EXPECT_EQ(captured.use_count(), 1);  // the dead listener's function was freed
}

TEST(UIEventTest, AnOwnerFreedDuringTheCallIsSkipped) {
    UIEvent<int> event;
    std::vector<std::string> heard;
    auto first = std::make_unique<Hearer>(heard, "first");
    auto later = std::make_unique<Hearer>(heard, "later");
    Object closer;
    // The first listener closes a panel: its own owner and a later listener's owner go.
    event.AddListener(*first, [&, f = first.get()](int v) {
        f->Hear(v);
        // The owner dies while its own function is running. The next line still reads a capture,
        // so the event must keep the function alive until it returns.
        first.reset();
        later.reset();
    });
    event.AddListener(*later, [l = later.get()](int v) { l->Hear(v); });
    event.AddListener(closer, [&](int v) { heard.push_back(Tagged("after", v)); });
    event.Invoke(1);
    event.Invoke(2);
    // "after1" shows that the call carries on past both dead owners to the listeners behind them.
    EXPECT_EQ(heard, (std::vector<std::string>{"first1", "after1", "after2"}));
    EXPECT_EQ(event.listenerCount(), 1u);
}

TEST(UIEventTest, RemovingByOwnerLeavesOtherOwnersListening) {
    UIEvent<int> event;
    Object hud, menu;
    int hudCalls = 0, menuCalls = 0;
    event.AddListener(hud, [&](int) { ++hudCalls; });
    event.AddListener(hud, [&](int) { ++hudCalls; });
    event.AddListener(menu, [&](int) { ++menuCalls; });
    // Returns how many listeners were removed, so asking again gives 0.
    EXPECT_EQ(event.RemoveListeners(hud), 2);
    EXPECT_EQ(event.RemoveListeners(hud), 0);
    event.Invoke(1);
    EXPECT_EQ(hudCalls, 0);
    EXPECT_EQ(menuCalls, 1);
    // An empty function is refused: the token is 0, which RemoveListener does not accept either,
    // and the count stays at 1.
    EXPECT_EQ(event.AddListener(menu, nullptr), 0u);
    EXPECT_EQ(event.listenerCount(), 1u);
}

class UIEventBindingTest : public testkit::UiFixture {};

TEST_F(UIEventBindingTest, BoundCallsRunBeforeListenersAndGetTheValue) {
    testkit::CallLog* log = GameObject::Create("Receiver")->AddComponent<testkit::CallLog>();
    UIEvent<float> event;
    event.targets = {Ref<GameObject>(log->gameObject())};
    event.methods = {"Adjust"};
    // 99 can't come from the log here, so a listener that never ran is told apart from one that
    // ran first and saw 0.
    std::size_t boundCallsBefore = 99;
    event.AddListener(*log, [&](float) { boundCallsBefore = log->calls.size(); });
    event.Invoke(0.75f);
    EXPECT_EQ(log->values, (std::vector<float>{0.75f}));
    EXPECT_EQ(boundCallsBefore, 1u);
}

}  // namespace
}  // namespace strike
