/*
 * Pins down the names, defaults and on/off rules of the saved preferences, since a changed key
 * string would orphan values already stored on a device. Each test runs on its own empty in-memory
 * store, which the fixture installs behind the global PlayerPrefs. Values go through the typed
 * keys, and some are read back by raw name to prove what was really stored.
 */
#include <gtest/gtest.h>

#include "game/core/PrefKeys.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"

namespace strike {
namespace {

class PrefKeysTest : public ::testing::Test {
  protected:
    void SetUp() override { PlayerPrefs::Use(&store); }
    // PlayerPrefs holds a pointer to the member store, so it is detached before the fixture and
    // its store are destroyed.
    void TearDown() override { PlayerPrefs::Use(nullptr); }
    MemoryPrefsStore store;
};

TEST_F(PrefKeysTest, ComputedKeysArePlainConcatenations) {
    EXPECT_EQ(keys::iscarPurchased(5).name, "iscar5Purchased");
    EXPECT_EQ(keys::iscarPurchased(19).name, "iscar19Purchased");
    EXPECT_EQ(keys::magazine(0).name, "magazine0");
    EXPECT_EQ(keys::currentmagazine(12).name, "currentmagazine12");
    EXPECT_EQ(keys::level(1).name, "level1");
    EXPECT_EQ(keys::Hlevel(20).name, "Hlevel20");
    EXPECT_EQ(keys::Slevel(5).name, "Slevel5");
    EXPECT_EQ(keys::Ilevel(10).name, "Ilevel10");
    EXPECT_EQ(keys::magazine(3).defaultValue, 40);
    // The override replaces the usual default of 40 for this one key object.
    EXPECT_EQ(keys::currentmagazine.WithDefault(3, 7).defaultValue, 7);
}

TEST_F(PrefKeysTest, AFreshStoreReadsTheAgreedDefaults) {
    for (const IntKey* k : {&keys::currentLevel, &keys::HcurrentLevel, &keys::SnowcurrentLevel,
                            &keys::ItalycurrentLevel})
        EXPECT_EQ(ReadPref(*k), 1) << k->name;
    EXPECT_EQ(ReadPref(keys::TotalCoins), 0);
    EXPECT_EQ(ReadPref(keys::iscarPurchased(0)), 0);
    for (int n = 1; n < 20; ++n) EXPECT_EQ(ReadPref(keys::iscarPurchased(n)), 0);
    for (int n = 0; n < 20; ++n) EXPECT_EQ(ReadPref(keys::magazine(n)), 40);
    EXPECT_FALSE(SettingIsOn(ReadPref(keys::music)));
    EXPECT_FALSE(SettingIsOn(ReadPref(keys::soundfx)));
    EXPECT_TRUE(MinimapShown(ReadPref(keys::minimap)));
    EXPECT_FLOAT_EQ(ReadPref(keys::PlayerSensitivity), 0.5f);
    EXPECT_EQ(ReadPref(keys::VersionNum), "");
    // Reading a key falls back to its default, so only PrefExists can tell an unwritten value from
    // a stored one.
    EXPECT_FALSE(PrefExists(keys::isFirst));
}

TEST_F(PrefKeysTest, OnOffConventions) {
    struct Case {
        int stored;
        bool on;
        bool minimapShown;
        int afterToggle;
    };
    // Among these values only 1 means on and only 2 hides the minimap, so an unset 0 is off as a
    // setting yet shows the minimap. Toggling turns 1 into 2 and the others into 1, which means 0
    // is never written back.
    for (const Case& c : {Case{0, false, true, 1}, Case{1, true, true, 2}, Case{2, false, false, 1},
                          Case{7, false, true, 1}}) {
        EXPECT_EQ(SettingIsOn(c.stored), c.on) << c.stored;
        EXPECT_EQ(MinimapShown(c.stored), c.minimapShown) << c.stored;
        EXPECT_EQ(ToggledSetting(c.stored), c.afterToggle) << c.stored;
    }
}

TEST_F(PrefKeysTest, KeysWithSpacesAndTypesRoundTrip) {
    WritePref(keys::PlayerSensitivity, 0.8f);
    // Read by its literal name, so the space in the key is checked too.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Player Sensitivity", 0), 0.8f);
    WritePref(keys::Slevel(5), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Slevel5"), 3);
    WritePref(keys::VersionNum, "Oppo");
    EXPECT_EQ(ReadPref(keys::VersionNum), "Oppo");
}

}  // namespace
}  // namespace strike
