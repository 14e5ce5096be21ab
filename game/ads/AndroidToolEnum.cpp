/*
 * Converts ad request codes both ways, integer to name and report text to member, within the range
 * 0 to kAndroidToolEnumCount - 1.
 */
#include "game/ads/AndroidToolEnum.h"

#include <array>
#include <charconv>

namespace strike {

std::string_view AndroidToolEnumName(int value) {
    // Indexed by the enum's integer value, so the entries must stay in enum order.
    static constexpr std::array<std::string_view, kAndroidToolEnumCount> names = {
        "None", "VideoClick", "hqtfppljgcqzk", "KillAll", "TP", "NBWeapon", "Respawn"};
    return value >= 0 && value < kAndroidToolEnumCount ? names[std::size_t(value)] : "";
}

std::optional<AndroidToolEnum> ParseAndroidToolEnum(std::string_view text) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') ++begin;  // from_chars takes '-' only
    int value = 0;
    const auto [stop, ec] = std::from_chars(begin, end, value);
    // The test of stop against end turns away trailing text such as "3x"; ec catches a number too
    // large for int.
    if (ec != std::errc() || stop != end || begin == end) return std::nullopt;
    if (value < 0 || value >= kAndroidToolEnumCount) return std::nullopt;
    return static_cast<AndroidToolEnum>(value);
}

}  // namespace strike
