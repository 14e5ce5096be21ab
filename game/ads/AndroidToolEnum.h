#pragma once
// Rewarded-video requests: which offer a watched video pays for. The integer values are what
// goes to the phone and comes back in its success report.
#include <optional>
#include <string>
#include <string_view>

namespace strike {

enum class AndroidToolEnum {
    None = 0,           // chest screen
    VideoClick = 1,     // triple mission reward
    hqtfppljgcqzk = 2,  // health refill
    KillAll = 3,        // free-coin button
    TP = 4,
    NBWeapon = 5,
    Respawn = 6,  // double mission reward
};

inline constexpr int kAndroidToolEnumCount = 7;

// The member's name ("KillAll"); empty for a value that is no member.
std::string_view AndroidToolEnumName(int value);
// A report's text as a member: decimal digits with an optional sign, nothing else; empty for
// anything else or a value that is no member.
std::optional<AndroidToolEnum> ParseAndroidToolEnum(std::string_view text);

}  // namespace strike
