// The queue between a store's memory and its file: what a save gets, in which order, and what
// waits again after a failed one.
#include "platform/PrefsWriteQueue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace strike {
namespace {

// What a batch would do to a file, written out: "clear" first if it deletes, then key=value.
std::string Describe(const PrefsBatch& batch) {
    std::string text = batch.deleteAll ? "clear" : "";
    for (const auto& [key, value] : batch.values) {
        if (!text.empty()) text += ' ';
        text += key + '=' + std::to_string(std::get<std::int32_t>(value));
    }
    return text;
}

// A store's map and its queue, changed together as the store does.
struct Changes {
    void Set(const std::string& key, std::int32_t value) {
        values[key] = value;
        queue.Changed(key);
    }
    void Clear() {
        values.clear();
        queue.Cleared();
    }

    PrefMap values;
    PrefsWriteQueue queue;
};

class PrefsWriteQueueTest : public ::testing::Test, protected Changes {};

TEST_F(PrefsWriteQueueTest, RepeatedChangesOfAKeyCostOneRowWithTheLatestValue) {
    Set("coins", 1);
    Set("coins", 2);
    Set("level", 3);
    EXPECT_EQ(queue.Size(), 2u);
    EXPECT_EQ(Describe(queue.Take(values)), "coins=2 level=3");
}

TEST_F(PrefsWriteQueueTest, ClearingComesFirstAndDropsEarlierChanges) {
    Set("old", 1);
    Clear();
    Set("new", 2);
    EXPECT_EQ(queue.Size(), 2u);  // the delete, and one row
    EXPECT_EQ(Describe(queue.Take(values)), "clear new=2");
}

TEST_F(PrefsWriteQueueTest, ABatchCountsAsUnsavedUntilItIsDone) {
    Set("coins", 1);
    const PrefsBatch batch = queue.Take(values);
    EXPECT_FALSE(queue.Empty());
    EXPECT_EQ(queue.Size(), 1u);
    queue.Done(batch, true);
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(Describe(queue.Take(values)), "");
}

TEST_F(PrefsWriteQueueTest, AFailedBatchWaitsAgainBehindNothingThatCameLater) {
    struct Case {
        const char* name;
        std::function<void(Changes&)> first;   // before the failed save
        std::function<void(Changes&)> during;  // while it was being saved
        const char* next;                      // what the next save must do
    };
    const std::vector<Case> cases = {
        {"nothing new", [](auto& t) { t.Set("coins", 1); }, [](auto&) {}, "coins=1"},
        {"key changed again", [](auto& t) { t.Set("coins", 1); },
         [](auto& t) { t.Set("coins", 5); }, "coins=5"},
        {"other key added", [](auto& t) { t.Set("coins", 1); }, [](auto& t) { t.Set("gun", 2); },
         "coins=1 gun=2"},
        {"failed clear stays first",
         [](auto& t) {
             t.Clear();
             t.Set("coins", 1);
         },
         [](auto& t) { t.Set("gun", 2); }, "clear coins=1 gun=2"},
        {"cleared meanwhile", [](auto& t) { t.Set("coins", 1); },
         [](auto& t) {
             t.Clear();
             t.Set("gun", 2);
         },
         "clear gun=2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Changes t;
        c.first(t);
        const PrefsBatch failed = t.queue.Take(t.values);
        c.during(t);
        t.queue.Done(failed, false);
        EXPECT_EQ(Describe(t.queue.Take(t.values)), c.next);
    }
}

}  // namespace
}  // namespace strike
