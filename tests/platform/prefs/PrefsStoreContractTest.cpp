// Behaviour every preference store must share, run against each implementation. For the SQLite
// store each check is repeated after reopening the file, so what is on disk obeys it too.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "PrefsTestKit.h"
#include "TempDir.h"
#include "engine/core/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/SqlitePrefsStore.h"

namespace strike {
namespace {

using test::Put;

// The two store types tell the fixture how to open a store and whether its data outlives the
// object. This one ignores the directory, and a second Open would give an empty store, so it does
// not take part in reopening.
struct MemoryStore {
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path&) {
        return std::make_unique<MemoryPrefsStore>();
    }
    static constexpr bool kReopens = false;
};

// The file name is fixed, so a second Open on the same directory finds what the first one wrote.
struct SqliteStore {
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& dir) {
        return std::make_unique<SqlitePrefsStore>(dir / "prefs.db");
    }
    static constexpr bool kReopens = true;
};

// Each check runs once per store type. dir is declared before store, so it exists when the store
// opens and is destroyed after the store has closed.
template <typename Kind>
class PrefsStoreContract : public ::testing::Test {
  protected:
    // Checks run on the live store and then, where the store has a file, on a reopened one.
    template <typename Check>
    void CheckNowAndAfterReopen(Check check) {
        {
            // The braces end this trace before the second run, so a failure there is not labelled
            // with both phases.
            SCOPED_TRACE("before reopening");
            check(*store);
        }
        if constexpr (Kind::kReopens) {
            // The old store is closed first. A plain assignment would open the new one while the
            // old was still alive, and the check could pass without the data having been left
            // properly on disk.
            store.reset();
            store = Kind::Open(dir.Path());
            SCOPED_TRACE("after reopening");
            check(*store);
        }
    }

    test::TempDir dir;
    std::unique_ptr<PrefsStore> store = Kind::Open(dir.Path());
};

using StoreKinds = ::testing::Types<MemoryStore, SqliteStore>;
// Gives the test names a readable ending, Memory or Sqlite, in place of an index.
class StoreKindNames {
  public:
    template <typename T>
    static std::string GetName(int) {
        return std::is_same_v<T, MemoryStore> ? "Memory" : "Sqlite";
    }
};
TYPED_TEST_SUITE(PrefsStoreContract, StoreKinds, StoreKindNames);

// Compares floats bit for bit so -0.0 and 0.0 (or a rounded value) are told apart.
::testing::AssertionResult SameValue(const PrefsStore& store, std::string_view key,
                                     const PrefValue& expected) {
    // All three typed reads come before HasKey, so a mismatched read that removed the value would
    // be noticed.
    const auto i = store.GetInt(key);
    const auto f = store.GetFloat(key);
    const auto s = store.GetString(key);
    if (!store.HasKey(key)) return ::testing::AssertionFailure() << "key missing";
    // Exactly the reader of the expected type may find something. For an expected 2.5f the pattern
    // must be 0, 1, 0; a store that also offered the value as an int would give 1, 1, 0 and fail.
    if (i.has_value() != std::holds_alternative<std::int32_t>(expected) ||
        f.has_value() != std::holds_alternative<float>(expected) ||
        s.has_value() != std::holds_alternative<std::string>(expected))
        return ::testing::AssertionFailure()
               << "found as int/float/string: " << i.has_value() << f.has_value() << s.has_value()
               << ", expected type index " << expected.index();
    // The check above has shown that a found int means an expected int, so this get cannot throw.
    // The same holds for the float and the string below.
    if (i && *i != std::get<std::int32_t>(expected))
        return ::testing::AssertionFailure() << "int " << *i;
    if (f &&
        std::bit_cast<std::uint32_t>(*f) != std::bit_cast<std::uint32_t>(std::get<float>(expected)))
        return ::testing::AssertionFailure() << "float " << *f;
    if (s && *s != std::get<std::string>(expected))
        return ::testing::AssertionFailure() << "string '" << *s << "'";
    return ::testing::AssertionSuccess();
}

// One row of writes to a single key, with a name for the failure trace.
struct TypeCase {
    const char* name;
    std::vector<PrefValue> writes;  // applied in order to one key; the last one must win
};

// Some rows guard against a store that converts values on its own, turning 3.0 into the int 3 or
// "42" into a number. Others try the ends of the ranges and floats that are easily lost on the way
// to disk. Each row needs at least one write, because the checks read the last one.
const std::vector<TypeCase> kTypeCases = {
    {"int", {std::int32_t{7}}},
    {"float", {2.5f}},
    {"string", {std::string("ak-47")}},
    {"int replaced by float", {std::int32_t{7}, 2.5f}},
    {"float replaced by string", {2.5f, std::string("x")}},
    {"string replaced by int", {std::string("x"), std::int32_t{-3}}},
    {"same type overwritten", {std::int32_t{1}, std::int32_t{2}}},
    {"whole float stays float", {3.0f}},
    {"numeric string stays string", {std::string("42")}},
    {"empty string is a value", {std::string()}},
    {"int min", {std::numeric_limits<std::int32_t>::min()}},
    {"int max", {std::numeric_limits<std::int32_t>::max()}},
    {"negative zero", {-0.0f}},
    {"smallest subnormal", {std::numeric_limits<float>::denorm_min()}},
    {"largest float", {std::numeric_limits<float>::max()}},
    {"infinity", {-std::numeric_limits<float>::infinity()}},
};

TYPED_TEST(PrefsStoreContract, OneValuePerKeyLastWriteWins) {
    for (std::size_t i = 0; i < kTypeCases.size(); ++i) {
        // The row number keeps the keys apart: row 3 writes 7 and then 2.5 to "key3". All rows are
        // written before the first check, so a single reopening covers the whole table.
        const std::string key = "key" + std::to_string(i);
        for (const auto& value : kTypeCases[i].writes) Put(*this->store, key, value);
    }
    this->CheckNowAndAfterReopen([](const PrefsStore& store) {
        for (std::size_t i = 0; i < kTypeCases.size(); ++i) {
            SCOPED_TRACE(kTypeCases[i].name);
            const std::string key = "key" + std::to_string(i);
            // Reading with every type, twice, shows a mismatched read leaves the value alone.
            EXPECT_TRUE(SameValue(store, key, kTypeCases[i].writes.back()));
            EXPECT_TRUE(SameValue(store, key, kTypeCases[i].writes.back()));
        }
    });
}

// The store itself reports a missing key as no value at all; choosing a default is left to the
// caller.
TYPED_TEST(PrefsStoreContract, MissingKeyIsNotFoundForAnyType) {
    ASSERT_TRUE(this->store->SetInt("present", 1));
    EXPECT_FALSE(this->store->HasKey("absent"));
    EXPECT_FALSE(this->store->GetInt("absent"));
    EXPECT_FALSE(this->store->GetFloat("absent"));
    EXPECT_FALSE(this->store->GetString("absent"));
}

TYPED_TEST(PrefsStoreContract, KeysAndStringsAreStoredVerbatim) {
    // Covers pairs a database might merge, such as differing case or a trailing space, and text
    // that means something in SQL: quotes, wildcards and a placeholder. The last key is built with
    // an explicit length, 3 + 1 + 6 = 10, since the NUL would otherwise cut it to "nul".
    const std::vector<std::string> keys = {
        "coins",
        "Coins",
        "COINS",
        "coins ",
        "Player Sensitivity",
        "x'); DROP TABLE prefs;--",
        "say \"hi\"",
        "100%_done",
        "?1",
        "гранаты",
        "tab\tand\nnewline",
        std::string("nul\0inside", 10),
    };
    // The value is the key's own index, which exposes merged keys. If case were ignored, "coins",
    // "Coins" and "COINS" would share one entry, and reading "coins" would give 2 instead of 0.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        ASSERT_TRUE(this->store->SetInt(keys[i], static_cast<std::int32_t>(i)));
        ASSERT_TRUE(
            this->store->SetString(keys[i] + "#text", "'); DELETE FROM prefs;--" + keys[i]));
    }
    this->CheckNowAndAfterReopen([&](const PrefsStore& store) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            SCOPED_TRACE(keys[i]);
            EXPECT_EQ(store.GetInt(keys[i]), static_cast<std::int32_t>(i));
            EXPECT_EQ(store.GetString(keys[i] + "#text"), "'); DELETE FROM prefs;--" + keys[i]);
        }
    });
}

TYPED_TEST(PrefsStoreContract, BadInputIsRefusedAndChangesNothing) {
    ASSERT_TRUE(this->store->SetFloat("sensitivity", 1.5f));
    // Capturing starts after the valid write, so the counts below belong to the refused calls.
    LogCapture log;
    // The key already holds 1.5, so this shows that a refused write keeps the old value instead of
    // clearing it.
    EXPECT_FALSE(this->store->SetFloat("sensitivity", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(this->store->SetInt("", 1));
    EXPECT_FALSE(this->store->SetFloat("", 1.0f));
    EXPECT_FALSE(this->store->SetString("", "x"));
    EXPECT_EQ(log.Count(LogLevel::Error, "NaN"), 1);
    // One error for each of the three setters. The count is taken before the checks below, which
    // use the empty key again.
    EXPECT_EQ(log.Count(LogLevel::Error, "empty key"), 3);
    this->CheckNowAndAfterReopen([](const PrefsStore& store) {
        EXPECT_EQ(store.GetFloat("sensitivity"), 1.5f);
        EXPECT_FALSE(store.HasKey(""));
    });
}

TYPED_TEST(PrefsStoreContract, DeleteAllRemovesEveryKeyAndLaterWritesStay) {
    ASSERT_TRUE(this->store->SetInt("coins", 100));
    ASSERT_TRUE(this->store->SetFloat("volume", 0.5f));
    ASSERT_TRUE(this->store->SetString("gun", "m4"));
    ASSERT_TRUE(this->store->DeleteAll());
    // Written after the deletion to show that DeleteAll affects earlier values alone. After
    // reopening, the three old keys must not return from the file, and this one must still be
    // there.
    ASSERT_TRUE(this->store->SetInt("level", 2));
    this->CheckNowAndAfterReopen([](const PrefsStore& store) {
        EXPECT_FALSE(store.HasKey("coins"));
        EXPECT_FALSE(store.HasKey("volume"));
        EXPECT_FALSE(store.HasKey("gun"));
        EXPECT_EQ(store.GetInt("level"), 2);
    });
}

}  // namespace
}  // namespace strike
