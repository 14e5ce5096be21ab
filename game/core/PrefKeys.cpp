/*
 * Builds numbered preference names and gives typed access to PlayerPrefs. The key's type selects
 * the overload, so an integer key cannot be read as a float or a string by mistake.
 */
#include "game/core/PrefKeys.h"

#include "platform/PlayerPrefs.h"

namespace strike {

IntKey NumberedIntKey::operator()(int n) const {
    return WithDefault(n, defaultValue);
}

IntKey NumberedIntKey::WithDefault(int n, std::int32_t defaultForThisNumber) const {
    // Prefix and suffix are only views, so the name is assembled in a string that the returned key
    // then owns.
    std::string name(prefix);
    name += std::to_string(n);
    name += suffix;
    return {std::move(name), defaultForThisNumber};
}

std::int32_t ReadPref(const IntKey& key) {
    return PlayerPrefs::GetInt(key.name, key.defaultValue);
}
float ReadPref(const FloatKey& key) {
    return PlayerPrefs::GetFloat(key.name, key.defaultValue);
}
std::string ReadPref(const StringKey& key) {
    return PlayerPrefs::GetString(key.name, key.defaultValue);
}
void WritePref(const IntKey& key, std::int32_t value) {
    PlayerPrefs::SetInt(key.name, value);
}
void WritePref(const FloatKey& key, float value) {
    PlayerPrefs::SetFloat(key.name, value);
}
void WritePref(const StringKey& key, std::string_view value) {
    PlayerPrefs::SetString(key.name, value);
}
// Tells a missing key from one stored with its default value, which ReadPref cannot distinguish.
bool PrefExists(const IntKey& key) {
    return PlayerPrefs::HasKey(key.name);
}

}  // namespace strike
