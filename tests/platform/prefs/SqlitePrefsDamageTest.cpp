// Files the store sets aside, and only those: corrupt ones and ones laid out by somebody else,
// including when two games find the same damage at once. And the check that a value reported
// as saved really stays in the file.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "PrefsTestKit.h"
#include "TempDir.h"
#include "engine/core/Log.h"
#include "platform/PrefsSetAside.h"
#include "platform/SqlitePrefsStore.h"

namespace strike {
namespace {

namespace fs = std::filesystem;
using test::Connection;
using test::kPatience;
using test::ReadFile;
using test::SetAsideIn;
using test::WriteFile;

struct Damage {
    const char* name;
    // Gets a path in an empty directory, and must leave the damaged file there with no connection
    // open on it.
    std::function<void(const fs::path&)> apply;
};

const std::vector<Damage> kDamage = {
    {"garbage bytes",
     [](const fs::path& file) {
         // These bytes carry no SQLite header. The made-up journal beside them shows whether
         // sidecars move along with their file.
         WriteFile(file, std::string(8192, '\x5a'));
         WriteFile(fs::path(file.string() + "-wal"), "stale journal");
     }},
    {"another program's database",
     [](const fs::path& file) { Connection(file).Exec("CREATE TABLE inventory (item TEXT)"); }},
    {"prefs table of another layout",
     [](const fs::path& file) { Connection(file).Exec("CREATE TABLE prefs (name TEXT, v)"); }},
    {"overwritten table page",
     [](const fs::path& file) {
         {
             // The inner block closes the store before the file's bytes are read and rewritten.
             SqlitePrefsStore store(file);
             // 300 values of 200 characters make 60000 bytes, well over the 12288 that the size
             // check below asks for.
             for (int i = 0; i < 300; ++i)
                 store.SetString("key" + std::to_string(i), std::string(200, 'v'));
         }
         std::string bytes = ReadFile(file);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Overwrites bytes 4096 to 8191 and leaves the start of the file alone, so it still has
         // its SQLite header and the damage lies further in.
         bytes.replace(4096, 4096, std::string(4096, '\xa5'));
         WriteFile(file, bytes);
     }},
};

TEST(SqlitePrefsDamageTest, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
    for (const auto& damage : kDamage) {
        SCOPED_TRACE(damage.name);
        test::TempDir caseDir;
        const fs::path path = caseDir.Path() / "prefs.db";
        damage.apply(path);
        // Taken before the store opens the path, since opening may already move or change these
        // files.
        std::map<std::string, std::string> before;  // suffix → content of each file of the store
        for (const char* suffix : {"", "-wal", "-shm"})
            if (fs::exists(path.string() + suffix))
                before[suffix] = ReadFile(path.string() + suffix);

        LogCapture log;
        {
            SqlitePrefsStore store(path);
            EXPECT_TRUE(store.IsPersistent());
            // The overwritten file did hold key0, so this shows that the fresh store begins
            // without it.
            EXPECT_FALSE(store.HasKey("key0"));
            EXPECT_TRUE(store.SetInt("coins", 5));
        }
        // The two counts together mean that there is one warning and that it names the file.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(log.Count(LogLevel::Warning, path.string()), 1);

        const std::vector<fs::path> aside = SetAsideIn(caseDir.Path());
        // Stops the test here if nothing was set aside, because aside[0] is used next.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(log.Contains(aside[0].string()));
        // A sidecar keeps its suffix behind the new name, so the journal of a renamed file is
        // looked for at that name plus "-wal".
        for (const auto& [suffix, content] : before)
            EXPECT_TRUE(ReadFile(aside[0].string() + suffix) == content)
                << "changed: file" << suffix;

        log.Clear();
        // Opening the file a second time shows that the value reached it and that the fresh file
        // is not taken for damaged again.
        SqlitePrefsStore reopened(path);
        EXPECT_EQ(reopened.GetInt("coins"), 5);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    }
}

// Layouts that look right by their column names, but would lose or merge values. Each file
// holds the int "level" = 3 and the string "gun" = "awp" as well as its layout allows.
struct Layout {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool keepsLevel;  // whether the fresh store can carry each value over
    bool keepsGun;
};

// Starts from the table the store makes itself, so that a layout can differ from it by just one
// added trigger or index.
void SaveLevelAndGun(const fs::path& file) {
    SqlitePrefsStore store(file);
    ASSERT_TRUE(store.SetInt("level", 3));
    ASSERT_TRUE(store.SetString("gun", "awp"));
}

// `columns` must declare a primary key, which WITHOUT ROWID requires, and the four columns filled
// below. real_value is left NULL.
void MakeTable(const fs::path& file, const std::string& columns) {
    Connection db(file);
    db.Exec("CREATE TABLE prefs (" + columns + ") WITHOUT ROWID");
    db.Exec(
        "INSERT INTO prefs (key, type, int_value, text_value)"
        " VALUES ('level', 'int', 3, NULL), ('gun', 'string', NULL, 'awp')");
}

const std::vector<Layout> kForeignLayouts = {
    {"numbers stored as text",
     [](const fs::path& file) {
         // A TEXT column turns the number 3 into the text '3', so level is expected to be lost
         // while gun survives.
         MakeTable(file,
                   "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, int_value TEXT,"
                   " real_value REAL, text_value TEXT");
     },
     false, true},
    {"keys compared without case",
     [](const fs::path& file) {
         // Under NOCASE "Coins" and "coins" are the same key, so one would take the other's place.
         MakeTable(file,
                   "key TEXT PRIMARY KEY NOT NULL COLLATE NOCASE, type TEXT NOT NULL,"
                   " int_value INTEGER, real_value, text_value TEXT");
     },
     true, true},
    {"trigger deleting what is written",
     [](const fs::path& file) {
         SaveLevelAndGun(file);
         // The trigger comes after the two rows were saved, so they stay; a row inserted later
         // would vanish at once.
         Connection(file).Exec(
             "CREATE TRIGGER forget AFTER INSERT ON prefs"
             " BEGIN DELETE FROM prefs WHERE key = NEW.key; END");
     },
     true, true},
    {"index allowing one key per type",
     [](const fs::path& file) {
         SaveLevelAndGun(file);
         // The index can be made because level and gun differ in type. A second int would then
         // collide with level.
         Connection(file).Exec("CREATE UNIQUE INDEX one_per_type ON prefs (type)");
     },
     true, true},
};

TEST(SqlitePrefsDamageTest, ForeignLayoutIsSetAsideAndWhatItHeldIsCarriedOver) {
    for (const auto& layout : kForeignLayouts) {
        SCOPED_TRACE(layout.name);
        test::TempDir caseDir;
        const fs::path path = caseDir.Path() / "prefs.db";
        layout.make(path);

        LogCapture log;
        {
            SqlitePrefsStore store(path);
            EXPECT_TRUE(store.IsPersistent());
            // Comparing with the flag checks both directions: a value that the layout cannot carry
            // over must not turn up either.
            EXPECT_EQ(store.GetInt("level") == 3, layout.keepsLevel);
            EXPECT_EQ(store.GetString("gun") == "awp", layout.keepsGun);
            // These writes would fail or get lost in the foreign layouts: two keys that differ
            // only in case, and several ints that share one type.
            EXPECT_TRUE(store.SetInt("Coins", 5));
            EXPECT_TRUE(store.SetInt("coins", 6));
            EXPECT_TRUE(store.SetInt("level2", 1));
            EXPECT_TRUE(store.Flush());
        }
        EXPECT_EQ(log.Count(LogLevel::Warning, path.string()), 1);
        EXPECT_EQ(SetAsideIn(caseDir.Path()).size(), 1u);

        log.Clear();
        // Reads the values from the file rather than from the first store's memory, and expects
        // the new layout to be accepted without a warning.
        SqlitePrefsStore reopened(path);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        EXPECT_EQ(reopened.GetInt("Coins"), 5);
        EXPECT_EQ(reopened.GetInt("coins"), 6);
        EXPECT_EQ(reopened.GetInt("level2"), 1);
        EXPECT_EQ(reopened.GetInt("level") == 3, layout.keepsLevel);
        EXPECT_EQ(reopened.GetString("gun") == "awp", layout.keepsGun);
    }
}

TEST(SqlitePrefsDamageTest, AValueTheFileDoesNotKeepIsNeverReportedAsSaved) {
    test::TempDir dir;
    const fs::path path = dir.Path() / "prefs.db";
    SqlitePrefsStore store(path, {.busyTimeout = std::chrono::milliseconds(20)});
    ASSERT_TRUE(store.IsPersistent());
    // Another program changes the table under the running store.
    Connection other(path);
    // Made through a second connection after the store has opened the file, so a check of the
    // layout at start cannot have seen it.
    other.Exec(
        "CREATE TRIGGER forget AFTER INSERT ON prefs"
        " BEGIN DELETE FROM prefs WHERE key = NEW.key; END");

    LogCapture log;
    store.SetInt("coins", 5);
    // The insert itself succeeds and the trigger then removes the row, so the loss shows only when
    // the value is read back.
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.IsPersistent());
    // The change still counts as unsaved and reads still return it, so the failed save has cost
    // the session nothing.
    EXPECT_EQ(store.UnsavedChanges(), 1u);
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_EQ(log.Count(LogLevel::Error, "did not read back"), 1);

    // With the trigger gone, Flush alone must save the waiting change; coins is not set again.
    other.Exec("DROP TRIGGER forget");
    EXPECT_TRUE(store.Flush(kPatience));
    // A second store on the same path has to get the value from the file, as it shares no memory
    // with the first.
    EXPECT_EQ(SqlitePrefsStore(path).GetInt("coins"), 5);
}

TEST(SqlitePrefsDamageTest, SetAsideLeavesAFileThatReplacedTheDamagedOneAlone) {
    // What a second game sees when the first one has already put a fresh store in place.
    test::TempDir dir;
    const fs::path path = dir.Path() / "prefs.db";
    WriteFile(path, "damaged");
    std::string error;
    // The identity is taken while the damaged file is still in place; it stands for that file and
    // not for whatever has the path later.
    const FileIdentity damaged = IdentityOf(path, error);
    ASSERT_TRUE(damaged.exists) << error;
    // Both files exist at the same time before the rename, so the fresh one cannot be given the
    // identity of the damaged one.
    WriteFile(dir.Path() / "fresh", "fresh store");
    fs::rename(dir.Path() / "fresh", path);

    // Passes the old identity with a path that now leads to another file, which must be noticed
    // and left where it is.
    const SetAside result = SetAsideDamaged(path, damaged, std::chrono::milliseconds(100));
    EXPECT_EQ(result.outcome, SetAside::Outcome::Replaced);
    EXPECT_EQ(ReadFile(path), "fresh store");
    EXPECT_TRUE(SetAsideIn(dir.Path()).empty());
}

TEST(SqlitePrefsDamageTest, TwoGamesFindingOneDamagedFileBothKeepTheirWrites) {
    // How the two children interleave differs from run to run, so several trials give an overlap
    // more chances to happen.
    constexpr int kTrials = 12;
    constexpr int kKeysEach = 20;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        test::TempDir trialDir;
        const fs::path path = trialDir.Path() / "prefs.db";
        WriteFile(path, std::string(8192, '\x5a'));

        auto game = [&](std::string prefix) {
            // The prefix is copied because the parameter is gone once game returns, while the body
            // runs later in a child.
            return [&, prefix] {
                SqlitePrefsStore store(path);
                // Separate exit codes tell a store that never became persistent (3) from one whose
                // changes were not saved in time (1).
                if (!store.IsPersistent()) return 3;
                for (int i = 0; i < kKeysEach; ++i) store.SetInt(prefix + std::to_string(i), i);
                return store.Flush(kPatience) ? 0 : 1;
            };
        };
        // No store is open in this process here, as forking requires: the one below belongs to a
        // single trial and is closed before the next.
        ASSERT_EQ(test::Race(game("a/"), game("b/")), std::make_pair(0, 0));

        // A second file set aside would mean that one game had moved away the fresh store of the
        // other.
        EXPECT_EQ(SetAsideIn(trialDir.Path()).size(), 1u);
        SqlitePrefsStore store(path);
        // The prefixes keep the games' keys apart, so all 40, a/0 to a/19 and b/0 to b/19, must be
        // there with their own numbers.
        for (const std::string prefix : {"a/", "b/"})
            for (int i = 0; i < kKeysEach; ++i)
                ASSERT_EQ(store.GetInt(prefix + std::to_string(i)), i) << prefix << i;
    }
}

}  // namespace
}  // namespace strike
