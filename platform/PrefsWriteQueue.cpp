/*
 * Remembers only which keys changed and looks their values up when Take() builds a batch, so a
 * save gets the latest ones. Each Take() needs its Done() before the next, because inFlight_
 * counts a single batch.
 */
#include "platform/PrefsWriteQueue.h"

namespace strike {

void PrefsWriteQueue::Changed(std::string_view key) {
    if (keys_.find(key) == keys_.end()) keys_.emplace(key);
}

void PrefsWriteQueue::Cleared() {
    // Earlier changes need no write of their own once everything is deleted.
    keys_.clear();
    deleteAll_ = true;
}

std::size_t PrefsWriteQueue::Size() const {
    return keys_.size() + (deleteAll_ ? 1 : 0) + inFlight_;
}

PrefsBatch PrefsWriteQueue::Take(const PrefMap& values) {
    PrefsBatch batch;
    batch.deleteAll = std::exchange(deleteAll_, false);
    for (const std::string& key : keys_)
        // A key cleared after a failed save came back here; the delete already covers it.
        if (auto it = values.find(key); it != values.end())
            batch.values.emplace_back(key, it->second);
    keys_.clear();
    inFlight_ = batch.values.size() + (batch.deleteAll ? 1 : 0);
    return batch;
}

void PrefsWriteQueue::Done(const PrefsBatch& batch, bool saved) {
    inFlight_ = 0;
    if (saved) return;
    // Keeps a delete that was asked for while the failed save was running.
    deleteAll_ = deleteAll_ || batch.deleteAll;
    for (const auto& [key, value] : batch.values) Changed(key);
}

}  // namespace strike
