#pragma once
// The game's single entry point to saved preferences. Every call goes to the store chosen with
// Use(); the app picks an SqlitePrefsStore at start-up and tests pick their own. Until one is
// chosen a process-wide in-memory store stands in (with a warning), so nothing crashes, but
// nothing is saved either.
//
// Reads of a missing key, or of a key holding another type, return the given default (see the
// type rule in PrefsStore.h). Writes are visible to every later read in the process.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/PrefsStore.h"

namespace strike {

class PlayerPrefs {
  public:
    PlayerPrefs() = delete;

    // `store` is not owned and must outlive its use; nullptr returns to the in-memory stand-in.
    static void Use(PrefsStore* store);

    static std::int32_t GetInt(std::string_view key);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static std::string GetString(std::string_view key, std::string_view defaultValue);

    // False when the value was refused, or when the store is not saving to its file at the
    // moment: the value is kept in memory (every later read sees it) and the store says once
    // why it is not saved. True when a store that is saving normally took it; an in-memory store
    // takes every valid value.
    static bool SetInt(std::string_view key, std::int32_t value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static bool DeleteAll();
};

}  // namespace strike
