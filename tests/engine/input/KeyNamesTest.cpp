/*
 * Checks that key names and key codes map to each other both ways, and that unknown names give
 * None.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/KeyNames.h"

namespace strike {
namespace {

TEST(KeyNamesTest, EveryKeyHasTheNameItIsFoundBy) {
    // Starts at 1 because None, checked separately below, has an empty name.
    for (int i = 1; i < kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        const std::string_view name = KeyCodeName(key);
        ASSERT_FALSE(name.empty()) << i;
        // The round trip also rules out two keys sharing a name, since the lookup can return only
        // one of them.
        EXPECT_EQ(KeyCodeFromName(name), key) << name;
    }
    struct Case {
        const char* name;
        KeyCode key;
    };
    // Names match by exact case, so "w" is not W; "None" and "Count" are not accepted as names
    // either.
    for (const Case c :
         {Case{"W", KeyCode::W}, Case{"LeftShift", KeyCode::LeftShift},
          Case{"Alpha0", KeyCode::Alpha0}, Case{"Mouse1", KeyCode::Mouse1},
          Case{"JoystickButton14", KeyCode::JoystickButton14}, Case{"w", KeyCode::None},
          Case{"None", KeyCode::None}, Case{"", KeyCode::None}, Case{"Count", KeyCode::None}})
        EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
    EXPECT_EQ(KeyCodeName(KeyCode::None), "");
    EXPECT_EQ(KeyCodeName(KeyCode::Count), "");
}

}  // namespace
}  // namespace strike
