/*
 * Keeps the values in one hash map behind one mutex; Write and Clear have no file to save to and
 * report true.
 */
#include "platform/MemoryPrefsStore.h"

namespace strike {

std::optional<PrefValue> MemoryPrefsStore::Read(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // Copied out while the lock is held, so a Write on another thread cannot change it midway.
    return it->second;
}

bool MemoryPrefsStore::Contains(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

bool MemoryPrefsStore::Write(std::string_view key, const PrefValue& value) {
    std::lock_guard lock(mutex_);
    Assign(values_, key, value);
    return true;
}

bool MemoryPrefsStore::Clear() {
    std::lock_guard lock(mutex_);
    values_.clear();
    return true;
}

}  // namespace strike
