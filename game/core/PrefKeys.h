#pragma once
// Every key the game keeps in the preference store, with its type and the default readers
// pass when it is absent. Game code reads and writes keys only through these names.
#include <cstdint>
#include <string>
#include <string_view>

namespace strike {

template <class T>
struct PrefKey {
    std::string name;
    T defaultValue;
};
using IntKey = PrefKey<std::int32_t>;
using FloatKey = PrefKey<float>;
using StringKey = PrefKey<std::string>;

// Keys made of a literal prefix, a decimal number (no sign, no leading zeros) and a suffix:
// "iscar" + 5 + "Purchased" = "iscar5Purchased".
struct NumberedIntKey {
    std::string_view prefix;
    std::string_view suffix;
    std::int32_t defaultValue;

    IntKey operator()(int number) const;
    // For keys whose default depends on the number (a gun's starting clip).
    IntKey WithDefault(int number, std::int32_t defaultForThisNumber) const;
};

// On/off settings: 1 on, 2 off, 0 never written.
inline constexpr std::int32_t kSettingNeverWritten = 0;
inline constexpr std::int32_t kSettingOn = 1;
inline constexpr std::int32_t kSettingOff = 2;

// Only exactly 1 counts as on.
constexpr bool SettingIsOn(std::int32_t value) {
    return value == kSettingOn;
}
// The minimap is the one setting that is shown unless it is exactly "off".
constexpr bool MinimapShown(std::int32_t value) {
    return value != kSettingOff;
}
// What a settings toggle writes when pressed: on becomes off, anything else becomes on.
constexpr std::int32_t ToggledSetting(std::int32_t value) {
    return value == kSettingOn ? kSettingOff : kSettingOn;
}

namespace keys {

// Campaign progress: the level each campaign's mission scene will play.
inline const IntKey currentLevel{"currentLevel", 1};
inline const IntKey HcurrentLevel{"HcurrentLevel", 1};
inline const IntKey SnowcurrentLevel{"SnowcurrentLevel", 1};
inline const IntKey ItalycurrentLevel{"ItalycurrentLevel", 1};
// Star counts of level N (1..20) per campaign; 0 = not completed.
inline constexpr NumberedIntKey level{"level", "", 0};
inline constexpr NumberedIntKey Hlevel{"Hlevel", "", 0};
inline constexpr NumberedIntKey Slevel{"Slevel", "", 0};
inline constexpr NumberedIntKey Ilevel{"Ilevel", "", 0};
inline const IntKey campaign1Completed{"campaign1Completed", 0};
inline const IntKey campaign2Completed{"campaign2Completed", 0};

// Coins.
inline const IntKey TotalCoins{"TotalCoins", 0};
inline const IntKey COINS{"COINS", 0};
inline const IntKey LevelCoins{"LevelCoins", 0};

// Weapons, N = shop index 0..19.
inline constexpr NumberedIntKey iscarPurchased{"iscar", "Purchased", 0};
inline constexpr NumberedIntKey magazine{"magazine", "", 40};
// No common default: each gun's starting clip is its default (use WithDefault).
inline constexpr NumberedIntKey currentmagazine{"currentmagazine", "", 0};

// Settings.
inline const IntKey music{"music", kSettingNeverWritten};
inline const IntKey soundfx{"soundfx", kSettingNeverWritten};
inline const IntKey minimap{"minimap", kSettingNeverWritten};
inline const IntKey Quality{"Quality", 0};
inline const IntKey AutoFire{"AutoFire", 0};
inline const FloatKey PlayerSensitivity{"Player Sensitivity", 0.5f};

// Flags and counters. "isFirst" has no default: its absence means a first launch.
inline const IntKey isFirst{"isFirst", 0};
inline const IntKey RateAlready{"RateAlready", 0};
inline const IntKey NoAds{"NoAds", 0};
inline const IntKey FBShareAlready{"FBShareAlready", 0};
inline const IntKey FBlikeDispear{"FBlikeDispear", 0};
inline const IntKey tiltPlayTimes{"tiltPlayTimes", 0};
inline const IntKey ImageName{"ImageName", 0};
inline const IntKey number{"number", 0};
inline const StringKey VersionNum{"VersionNum", ""};

}  // namespace keys

// Typed access through PlayerPrefs with each key's own default.
std::int32_t ReadPref(const IntKey& key);
float ReadPref(const FloatKey& key);
std::string ReadPref(const StringKey& key);
void WritePref(const IntKey& key, std::int32_t value);
void WritePref(const FloatKey& key, float value);
void WritePref(const StringKey& key, std::string_view value);
bool PrefExists(const IntKey& key);

}  // namespace strike
