#pragma once
// A persistent map from case-sensitive string keys to one typed value each: a 32-bit signed
// int, a 32-bit float or a string. Everything that outlives a launch (campaign progress, coins,
// owned guns, ammunition, settings) lives in one of these.
//
// Type rule: a key holds exactly one value.
//   - Writing a key with another type replaces the old value (SetFloat("k") after SetInt("k")
//     leaves only the float).
//   - Reading with another type than the one stored returns "not found" (std::nullopt), exactly
//     as if the key were absent, and leaves the stored value untouched.
//   - HasKey is true whatever the type of the stored value.
//
// Bad input is refused with a logged error and changes nothing: the empty key, and NaN floats
// (which could not be read back as the same value). Every other key and string, including ones
// with spaces, quotes or embedded NULs, is stored and read back byte for byte.
//
// Implementations are safe to call from several threads.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>

#include "engine/core/Log.h"

namespace strike {

using PrefValue = std::variant<std::int32_t, float, std::string>;

// Lets implementations look keys up by string_view without building a std::string per read.
struct PrefKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
        return std::hash<std::string_view>{}(key);
    }
};
using PrefMap = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

// Sets `key` to `value`, building the key string only when the key is new.
inline PrefMap::iterator Assign(PrefMap& map, std::string_view key, const PrefValue& value) {
    auto it = map.find(key);
    if (it == map.end()) return map.emplace(std::string(key), value).first;
    it->second = value;
    return it;
}

class PrefsStore {
  public:
    virtual ~PrefsStore() = default;

    std::optional<std::int32_t> GetInt(std::string_view key) const {
        return As<std::int32_t>(Read(key));
    }
    std::optional<float> GetFloat(std::string_view key) const { return As<float>(Read(key)); }
    std::optional<std::string> GetString(std::string_view key) const {
        return As<std::string>(Read(key));
    }
    bool HasKey(std::string_view key) const { return !key.empty() && Contains(key); }

    // Each returns false when the value was refused (logged), or when a saving store is not
    // saving at the moment; such a value is still kept and read back.
    bool SetInt(std::string_view key, std::int32_t value) { return Store(key, value); }
    bool SetFloat(std::string_view key, float value) {
        // NaN is unequal to itself and SQLite turns it into NULL: it could never be read back.
        if (std::isnan(value)) {
            Log::Error("prefs: refused to store NaN under key '" + std::string(key) + "'");
            return false;
        }
        return Store(key, value);
    }
    bool SetString(std::string_view key, std::string_view value) {
        return Store(key, std::string(value));
    }
    bool DeleteAll() { return Clear(); }

  protected:
    // Keys and values reaching these have already been checked.
    virtual std::optional<PrefValue> Read(std::string_view key) const = 0;
    virtual bool Contains(std::string_view key) const = 0;
    virtual bool Write(std::string_view key, const PrefValue& value) = 0;
    virtual bool Clear() = 0;

  private:
    template <typename T>
    static std::optional<T> As(std::optional<PrefValue> value) {
        if (value)
            if (T* typed = std::get_if<T>(&*value)) return std::move(*typed);
        return std::nullopt;
    }

    // By reference all the way down: moving a freshly built variant through here makes GCC 12
    // warn about its string member, which an int or float value never touches.
    bool Store(std::string_view key, const PrefValue& value) {
        if (key.empty()) {
            Log::Error("prefs: refused to store a value under an empty key");
            return false;
        }
        return Write(key, value);
    }
};

}  // namespace strike
