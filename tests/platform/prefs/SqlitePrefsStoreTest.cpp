// The SQLite store at work: where its file goes, several processes on one file, writes that
// queue while the file is locked, and what survives the end of a process.
#include "platform/SqlitePrefsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "PrefsTestKit.h"
#include "TempDir.h"
#include "engine/core/Log.h"

namespace strike {
namespace {

namespace fs = std::filesystem;
using test::Connection;
using test::kPatience;
using test::SetAsideIn;

class SqlitePrefsStoreTest : public ::testing::Test {
  protected:
    test::TempDir dir;
    fs::path file = dir.Path() / "prefs.db";
};

TEST_F(SqlitePrefsStoreTest, EmptyFileIsTreatedAsNewStore) {
    test::WriteFile(file, "");
    LogCapture log;
    SqlitePrefsStore store(file);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_TRUE(SetAsideIn(dir.Path()).empty());
}

TEST_F(SqlitePrefsStoreTest, MissingParentDirectoriesAreCreated) {
    const fs::path nested = dir.Path() / "a" / "b" / "prefs.db";
    ASSERT_TRUE(SqlitePrefsStore(nested).SetInt("level", 3));
    EXPECT_EQ(SqlitePrefsStore(nested).GetInt("level"), 3);
}

TEST_F(SqlitePrefsStoreTest, UnusableLocationKeepsValuesInMemoryAndSaysSo) {
    // A regular file where the directory should be: nothing can be created below it.
    const fs::path blocker = dir.Path() / "not-a-directory";
    test::WriteFile(blocker, "keep me");
    LogCapture log;
    SqlitePrefsStore store(blocker / "prefs.db", {.busyTimeout = std::chrono::milliseconds(20),
                                                  .exitWait = std::chrono::milliseconds(20)});
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(log.Count(LogLevel::Warning, blocker.string()), 1);
    EXPECT_FALSE(store.SetInt("coins", 9));  // not saved, and not reported as saved
    EXPECT_EQ(store.GetInt("coins"), 9);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(test::ReadFile(blocker), "keep me");
}

TEST_F(SqlitePrefsStoreTest, WriteFromAnotherProcessIsSeenAfterReopening) {
    ASSERT_TRUE(SqlitePrefsStore(file).SetInt("coins", 10));
    const pid_t child = test::Spawn([&] {
        SqlitePrefsStore store(file);
        if (store.GetInt("coins") != 10) return 2;
        return store.SetInt("coins", 250) && store.SetString("gun", "awp") && store.Flush() ? 0 : 1;
    });
    ASSERT_EQ(test::ExitCode(child), 0);
    SqlitePrefsStore store(file);
    EXPECT_EQ(store.GetInt("coins"), 250);
    EXPECT_EQ(store.GetString("gun"), "awp");
}

TEST_F(SqlitePrefsStoreTest, StoresSharingAFileDoNotUndoEachOthersWrites) {
    SqlitePrefsStore first(file);
    ASSERT_TRUE(first.SetInt("coins", 10));
    ASSERT_TRUE(first.Flush());
    SqlitePrefsStore second(file);
    ASSERT_TRUE(second.SetInt("coins", 250));
    ASSERT_TRUE(second.Flush());
    // `first` still holds the old coins in memory; its next save must only touch its own key.
    ASSERT_TRUE(first.SetInt("level", 3));
    ASSERT_TRUE(first.Flush());
    SqlitePrefsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("coins"), 250);
    EXPECT_EQ(reopened.GetInt("level"), 3);
}

TEST_F(SqlitePrefsStoreTest, ConcurrentWritersInTwoProcessesLoseNothing) {
    constexpr int kKeysEach = 200;
    auto writer = [&](std::string prefix) {
        return [&, prefix] {
            SqlitePrefsStore store(file);
            if (!store.IsPersistent()) return 3;
            for (int i = 0; i < kKeysEach; ++i)
                if (!store.SetInt(prefix + std::to_string(i), i) ||
                    !store.SetString(prefix + "last", std::to_string(i)))
                    return 1;
            return store.Flush(test::kPatience) ? 0 : 2;
        };
    };
    ASSERT_EQ(test::Race(writer("a/"), writer("b/")), std::make_pair(0, 0));

    LogCapture log;
    SqlitePrefsStore store(file);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);  // opening runs the quick check
    for (const std::string prefix : {"a/", "b/"}) {
        for (int i = 0; i < kKeysEach; ++i)
            EXPECT_EQ(store.GetInt(prefix + std::to_string(i)), i) << prefix << i;
        EXPECT_EQ(store.GetString(prefix + "last"), std::to_string(kKeysEach - 1));
    }
}

TEST_F(SqlitePrefsStoreTest, OpeningANewFileWaitsWhileAnotherGameHoldsItsLock) {
    // Another copy of the game, starting at the same moment, holds the new file's lock for a
    // moment; this one must wait for it as a writer would, not give up saving for the session.
    Connection other(file);
    other.Exec("BEGIN IMMEDIATE");
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        other.Exec("COMMIT");
    });
    LogCapture log;
    SqlitePrefsStore store(file, {.busyTimeout = std::chrono::seconds(20)});
    release.join();
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(SqlitePrefsStoreTest, AcknowledgedWritesSurviveTheProcessBeingKilled) {
    // The child saves key after key and reports each one through the pipe once Flush() has
    // confirmed it is committed; it is killed while it goes on writing.
    constexpr int kBeforeKill = 60;
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = test::Spawn([&] {
        close(acks[0]);
        SqlitePrefsStore store(file);
        if (!store.IsPersistent()) return 3;
        for (int i = 0;; ++i) {
            store.SetInt("key" + std::to_string(i), i);
            store.SetInt("progress", i);
            // Big enough that a kill often lands in the middle of writing a commit.
            store.SetString("journal", std::string(20000, static_cast<char>('a' + i % 26)));
            if (store.Flush(kPatience) && write(acks[1], &i, sizeof i) != sizeof i) return 1;
        }
    });
    close(acks[1]);
    std::set<int> acknowledged;
    int i = 0;
    while (acknowledged.size() < kBeforeKill && read(acks[0], &i, sizeof i) == sizeof i)
        acknowledged.insert(i);
    kill(child, SIGKILL);
    // Acknowledgements still in the pipe were confirmed before the kill too.
    while (read(acks[0], &i, sizeof i) == sizeof i) acknowledged.insert(i);
    close(acks[0]);
    ASSERT_EQ(test::ExitCode(child), 128 + SIGKILL);
    ASSERT_GE(acknowledged.size(), std::size_t{kBeforeKill});

    LogCapture log;
    SqlitePrefsStore store(file);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_TRUE(SetAsideIn(dir.Path()).empty());
    for (const int key : acknowledged) EXPECT_EQ(store.GetInt("key" + std::to_string(key)), key);
    EXPECT_GE(store.GetInt("progress").value_or(-1), *acknowledged.rbegin());
}

// While another connection holds the write lock, writes queue in memory and reach the file
// once the lock is gone, in the order they were made.
class LockedFileTest : public SqlitePrefsStoreTest {
  protected:
    void Lock() {
        locker = std::make_unique<Connection>(file);
        locker->Exec("BEGIN IMMEDIATE");
    }
    void Unlock() {
        locker->Exec("COMMIT");
        locker.reset();
    }
    std::unique_ptr<SqlitePrefsStore> Open(SqlitePrefsOptions options) {
        return std::make_unique<SqlitePrefsStore>(file, options);
    }

    std::unique_ptr<SqlitePrefsStore> store =
        Open({.busyTimeout = std::chrono::milliseconds(20), .exitWait = kPatience});
    std::unique_ptr<Connection> locker;
};

TEST_F(LockedFileTest, WritesNeverWaitForTheLockAndReadsSeeThemAtOnce) {
    // Each save would wait an hour for the lock: a write that waited for it would hang here.
    store = Open({.busyTimeout = std::chrono::hours(1), .exitWait = kPatience});
    ASSERT_TRUE(store->SetInt("coins", 1));
    ASSERT_TRUE(store->Flush());
    Lock();
    for (int i = 0; i < 100; ++i) store->SetInt("coins", 100 + i);
    store->SetString("gun", "awp");
    EXPECT_EQ(store->GetInt("coins"), 199);
    EXPECT_EQ(store->GetString("gun"), "awp");
    EXPECT_GE(store->UnsavedChanges(), 1u);
    Unlock();

    EXPECT_TRUE(store->Flush(kPatience));
    EXPECT_EQ(store->UnsavedChanges(), 0u);
    SqlitePrefsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("coins"), 199);
    EXPECT_EQ(reopened.GetString("gun"), "awp");
}

TEST_F(LockedFileTest, FailedSavesAreReportedOnceAndLaterWritesSayTheyAreNotSaved) {
    ASSERT_TRUE(store->SetInt("coins", 1));
    ASSERT_TRUE(store->Flush());
    Lock();
    LogCapture log;
    store->SetInt("coins", 2);
    EXPECT_FALSE(store->Flush());
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_FALSE(store->SetString("gun", "awp"));
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(store->GetInt("coins"), 2);
    EXPECT_EQ(store->UnsavedChanges(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error, file.string()), 1);
    Unlock();

    EXPECT_TRUE(store->Flush(kPatience));
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->SetInt("level", 4));
    EXPECT_EQ(log.Count(LogLevel::Info, file.string()), 1);
    store.reset();
    SqlitePrefsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("coins"), 2);
    EXPECT_EQ(reopened.GetString("gun"), "awp");
    EXPECT_EQ(reopened.GetInt("level"), 4);
}

TEST_F(LockedFileTest, ClosingSavesPendingChangesInOrder) {
    ASSERT_TRUE(store->SetInt("old", 1));
    ASSERT_TRUE(store->Flush());
    Lock();
    store->SetInt("old", 5);
    store->DeleteAll();
    store->SetInt("new", 2);
    EXPECT_FALSE(store->Flush());
    // Freed only while the store is already closing, which waits for it.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Unlock();
    });
    store.reset();
    release.join();

    SqlitePrefsStore reopened(file);
    EXPECT_FALSE(reopened.HasKey("old"));
    EXPECT_EQ(reopened.GetInt("new"), 2);
}

TEST_F(LockedFileTest, ClosingGivesUpAfterItsWaitAndSaysWhatWasLost) {
    store = Open({.busyTimeout = std::chrono::hours(1), .exitWait = std::chrono::milliseconds(50)});
    Lock();
    store->SetInt("coins", 7);
    LogCapture log;
    store.reset();  // would hang for the hour if the wait were not bounded
    EXPECT_EQ(log.Count(LogLevel::Error, "1 change could not be saved"), 1);
    Unlock();
    EXPECT_FALSE(SqlitePrefsStore(file).HasKey("coins"));
}

}  // namespace
}  // namespace strike
