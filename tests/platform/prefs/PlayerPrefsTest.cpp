/*
 * Checks the static PlayerPrefs calls against whichever store was last passed to Use. The fixture
 * selects a fresh in-memory store before each test and deselects it afterwards, since the choice
 * is shared by the whole process. Tests that need another store switch to it themselves, and the
 * restart test uses a SQLite file to show that values outlive the store object.
 */
#include "platform/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/SqlitePrefsStore.h"

namespace strike {
namespace {

class PlayerPrefsTest : public ::testing::Test {
  protected:
    void SetUp() override { PlayerPrefs::Use(&store); }
    void TearDown() override { PlayerPrefs::Use(nullptr); }

    MemoryPrefsStore store;
};

TEST_F(PlayerPrefsTest, MissingOrOtherTypedKeysGiveTheDefault) {
    ASSERT_TRUE(PlayerPrefs::SetString("gun", "m4"));
    ASSERT_TRUE(PlayerPrefs::SetInt("coins", 40));
    // "gun" exists but holds a string, so reading it as a number must give the default just as a
    // missing key does.
    for (const char* key : {"missing", "gun"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(PlayerPrefs::GetInt(key), 0);
        EXPECT_EQ(PlayerPrefs::GetInt(key, 7), 7);
        EXPECT_EQ(PlayerPrefs::GetFloat(key, 0.25f), 0.25f);
    }
    EXPECT_EQ(PlayerPrefs::GetString("coins", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetString("gun", "none"), "m4");
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 7), 40);
    EXPECT_TRUE(PlayerPrefs::HasKey("gun"));
}

TEST_F(PlayerPrefsTest, CallsGoToTheChosenStore) {
    ASSERT_TRUE(PlayerPrefs::SetFloat("volume", 0.5f));
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);

    MemoryPrefsStore other;
    PlayerPrefs::Use(&other);
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
    ASSERT_TRUE(PlayerPrefs::SetInt("level", 2));
    // Clears the second store; the value in the first one has to survive this.
    ASSERT_TRUE(PlayerPrefs::DeleteAll());
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
}

TEST_F(PlayerPrefsTest, WithoutAStoreAnInMemoryOneStandsInWithOneWarning) {
    PlayerPrefs::Use(nullptr);
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::DeleteAll());
    ASSERT_TRUE(PlayerPrefs::SetInt("coins", 12));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 12);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_FALSE(store.HasKey("coins"));
    PlayerPrefs::DeleteAll();
}

TEST_F(PlayerPrefsTest, ProgressSurvivesARestartOnAnSqliteStore) {
    test::TempDir dir;
    {
        SqlitePrefsStore file(dir.Path() / "prefs.db");
        PlayerPrefs::Use(&file);
        ASSERT_TRUE(PlayerPrefs::SetInt("coins", 300));
        ASSERT_TRUE(PlayerPrefs::SetString("Player Sensitivity", "1.75"));
        // Deselects the store before the scope destroys it, so PlayerPrefs is not left pointing at
        // a dead object.
        PlayerPrefs::Use(nullptr);
    }
    SqlitePrefsStore file(dir.Path() / "prefs.db");
    PlayerPrefs::Use(&file);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 300);
    EXPECT_EQ(PlayerPrefs::GetString("Player Sensitivity", ""), "1.75");
    // Goes back to the fixture's store while file still exists; file is then closed before dir,
    // which was declared earlier.
    PlayerPrefs::Use(&store);
}

}  // namespace
}  // namespace strike
