#include <gtest/gtest.h>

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

TEST(UIEventTest, ListenersAddedOrRemovedWhileItRunsWaitForTheNextCall) {
    UIEvent<int> event;
    std::vector<std::string> calls;
    ListenerToken b = 0, self = 0;
    event.AddListener([&](int v) {
        calls.push_back(Tagged("a", v));
        if (v == 1) {
            event.RemoveListener(b);
            event.AddListener([&](int w) { calls.push_back(Tagged("c", w)); });
        }
    });
    b = event.AddListener([&](int v) { calls.push_back(Tagged("b", v)); });
    self = event.AddListener([&](int v) {
        calls.push_back(Tagged("self", v));
        event.RemoveListener(self);  // its own function stays alive until it returns
    });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "self1", "a2", "c2"}));
    EXPECT_EQ(event.listenerCount(), 2u);
    EXPECT_FALSE(event.RemoveListener(b));
    EXPECT_FALSE(event.RemoveListener(0));
    event.RemoveAllListeners();
    event.Invoke(3);
    EXPECT_EQ(calls.size(), 4u);
}

class UIEventBindingTest : public testkit::UiFixture {};

TEST_F(UIEventBindingTest, BoundCallsRunBeforeListenersAndGetTheValue) {
    testkit::CallLog* log = GameObject::Create("Receiver")->AddComponent<testkit::CallLog>();
    UIEvent<float> event;
    event.targets = {Ref<GameObject>(log->gameObject())};
    event.methods = {"Adjust"};
    std::size_t boundCallsBefore = 99;
    event.AddListener([&](float) { boundCallsBefore = log->calls.size(); });
    event.Invoke(0.75f);
    EXPECT_EQ(log->values, (std::vector<float>{0.75f}));
    EXPECT_EQ(boundCallsBefore, 1u);
}

}  // namespace
}  // namespace strike
