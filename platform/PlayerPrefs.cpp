/*
 * Forwards each static call to the store that Current() picks at that moment, so a change of store
 * takes effect with the next call. Values are not carried over from one store to another.
 */
#include "platform/PlayerPrefs.h"

#include <atomic>

#include "engine/core/Log.h"
#include "platform/MemoryPrefsStore.h"

namespace strike {
namespace {

std::atomic<PrefsStore*> chosenStore{nullptr};
std::atomic<bool> warnedAboutStandIn{false};

PrefsStore& Current() {
    // Acquire pairs with the release in Use(): a thread that sees the pointer also sees the store
    // set up before it.
    if (PrefsStore* store = chosenStore.load(std::memory_order_acquire)) return *store;
    // Lives until the process ends, so values written here are found again after Use(nullptr).
    static MemoryPrefsStore standIn;
    // exchange returns the previous value, so only one of several racing threads logs.
    if (!warnedAboutStandIn.exchange(true))
        Log::Warning(
            "prefs: no preference store chosen; using a temporary in-memory one, "
            "nothing will be saved");
    return standIn;
}

}  // namespace

void PlayerPrefs::Use(PrefsStore* store) {
    chosenStore.store(store, std::memory_order_release);
    warnedAboutStandIn.store(false);
}

std::int32_t PlayerPrefs::GetInt(std::string_view key) {
    return GetInt(key, 0);
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Current().GetInt(key).value_or(defaultValue);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Current().GetFloat(key).value_or(defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    // A missing key and a value of another type both arrive here as an empty optional.
    if (auto value = Current().GetString(key)) return std::move(*value);
    return std::string(defaultValue);
}

bool PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    return Current().SetInt(key, value);
}

bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    return Current().SetFloat(key, value);
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    return Current().SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Current().HasKey(key);
}

bool PlayerPrefs::DeleteAll() {
    return Current().DeleteAll();
}

}  // namespace strike
