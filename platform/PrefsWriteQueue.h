#pragma once
// Changes made in memory that have not reached the file yet, in the form the file needs them:
// "delete everything" first if it was asked for, then the latest value of each changed key.
// Several changes of one key before a save cost one row write.
//
// Not thread-safe: the store calls it with its own lock held.
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/PrefsStore.h"

namespace strike {

// One save: applied to the file in a single transaction, in this order.
struct PrefsBatch {
    bool deleteAll = false;
    std::vector<std::pair<std::string, PrefValue>> values;
};

class PrefsWriteQueue {
  public:
    // `key` now has a new value in the store's map.
    void Changed(std::string_view key);
    // Every key was removed from the store's map.
    void Cleared();

    // True when nothing waits and nothing is being saved.
    bool Empty() const { return Size() == 0; }
    // Changes not saved yet, counting those of a batch being saved; "delete everything" is one.
    std::size_t Size() const;

    // Hands out everything waiting, with the current values from `values`. Until Done(), the
    // batch counts as unsaved.
    PrefsBatch Take(const PrefMap& values);
    // A batch that could not be saved waits again, behind nothing: its delete still comes first
    // and later changes of its keys still win, because values are read again at the next Take.
    void Done(const PrefsBatch& batch, bool saved);

  private:
    std::set<std::string, std::less<>> keys_;
    bool deleteAll_ = false;
    std::size_t inFlight_ = 0;
};

}  // namespace strike
