// The file side of the SQLite store: damaged files, unusable locations, several processes and
// writes that cannot reach the disk for a while.
#include "platform/SqlitePrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "engine/core/Log.h"

namespace strike {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

// Raw access to the file, as another program (or another copy of the game) would have.
class Connection {
  public:
    explicit Connection(const fs::path& path) { sqlite3_open(path.c_str(), &db_); }
    ~Connection() { sqlite3_close(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Exec(const char* sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    }

  private:
    sqlite3* db_ = nullptr;
};

// Runs `body` in a forked child and returns the child's pid; its return value is the exit code.
pid_t Spawn(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    return pid;
}

int ExitCode(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Files in `dir` that a damaged store was renamed to, sidecars excluded.
std::vector<fs::path> SetAsideIn(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm"))
            found.push_back(entry.path());
    }
    return found;
}

class SqlitePrefsStoreTest : public ::testing::Test {
  protected:
    test::TempDir dir;
    fs::path file = dir.Path() / "prefs.db";
};

struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
};

const std::vector<Damage> kDamage = {
    {"garbage bytes",
     [](const fs::path& file) {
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
             SqlitePrefsStore store(file);
             for (int i = 0; i < 300; ++i)
                 store.SetString("key" + std::to_string(i), std::string(200, 'v'));
         }
         std::string bytes = ReadFile(file);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         bytes.replace(4096, 4096, std::string(4096, '\xa5'));
         WriteFile(file, bytes);
     }},
};

TEST_F(SqlitePrefsStoreTest, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
    for (const auto& damage : kDamage) {
        SCOPED_TRACE(damage.name);
        test::TempDir caseDir;
        const fs::path path = caseDir.Path() / "prefs.db";
        damage.apply(path);
        std::map<std::string, std::string> before;  // suffix → content of each file of the store
        for (const char* suffix : {"", "-wal", "-shm"})
            if (fs::exists(path.string() + suffix))
                before[suffix] = ReadFile(path.string() + suffix);

        LogCapture log;
        {
            SqlitePrefsStore store(path);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_FALSE(store.HasKey("key0"));
            EXPECT_TRUE(store.SetInt("coins", 5));
        }
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(log.Count(LogLevel::Warning, path.string()), 1);

        const std::vector<fs::path> aside = SetAsideIn(caseDir.Path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(log.Contains(aside[0].string()));
        for (const auto& [suffix, content] : before)
            EXPECT_TRUE(ReadFile(aside[0].string() + suffix) == content)
                << "changed: file" << suffix;

        log.Clear();
        SqlitePrefsStore reopened(path);
        EXPECT_EQ(reopened.GetInt("coins"), 5);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    }
}

TEST_F(SqlitePrefsStoreTest, EmptyFileIsTreatedAsNewStore) {
    WriteFile(file, "");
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

TEST_F(SqlitePrefsStoreTest, UnusableLocationFallsBackToMemory) {
    // A regular file where the directory should be: nothing can be created below it.
    const fs::path blocker = dir.Path() / "not-a-directory";
    WriteFile(blocker, "keep me");
    LogCapture log;
    SqlitePrefsStore store(blocker / "prefs.db");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(log.Count(LogLevel::Warning, blocker.string()), 1);
    EXPECT_TRUE(store.SetInt("coins", 9));
    EXPECT_EQ(store.GetInt("coins"), 9);
    EXPECT_EQ(ReadFile(blocker), "keep me");
}

TEST_F(SqlitePrefsStoreTest, WriteFromAnotherProcessIsSeenAfterReopening) {
    // Closed before forking: an SQLite connection must never be carried into a child.
    ASSERT_TRUE(SqlitePrefsStore(file).SetInt("coins", 10));
    const pid_t child = Spawn([&] {
        SqlitePrefsStore store(file);
        if (store.GetInt("coins") != 10) return 2;
        return store.SetInt("coins", 250) && store.SetString("gun", "awp") ? 0 : 1;
    });
    ASSERT_EQ(ExitCode(child), 0);
    SqlitePrefsStore store(file);
    EXPECT_EQ(store.GetInt("coins"), 250);
    EXPECT_EQ(store.GetString("gun"), "awp");
}

TEST_F(SqlitePrefsStoreTest, StoresSharingAFileDoNotUndoEachOthersWrites) {
    SqlitePrefsStore first(file);
    ASSERT_TRUE(first.SetInt("coins", 10));
    SqlitePrefsStore second(file);
    ASSERT_TRUE(second.SetInt("coins", 250));
    // `first` still holds the old coins in memory; its next write must only touch its own key.
    ASSERT_TRUE(first.SetInt("level", 3));
    SqlitePrefsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("coins"), 250);
    EXPECT_EQ(reopened.GetInt("level"), 3);
}

TEST_F(SqlitePrefsStoreTest, ConcurrentWritersInTwoProcessesLoseNothing) {
    constexpr int kKeysEach = 200;
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    auto writer = [&](std::string prefix) {
        return [&, prefix] {
            close(gate[1]);
            char c;
            while (read(gate[0], &c, 1) > 0) {
            }  // end of file: both writers start together
            SqlitePrefsStore store(file);
            if (!store.IsPersistent()) return 3;
            for (int i = 0; i < kKeysEach; ++i)
                if (!store.SetInt(prefix + std::to_string(i), i) ||
                    !store.SetString(prefix + "last", std::to_string(i)))
                    return 1;
            return 0;
        };
    };
    const pid_t a = Spawn(writer("a/"));
    const pid_t b = Spawn(writer("b/"));
    close(gate[0]);
    close(gate[1]);
    ASSERT_EQ(ExitCode(a), 0);
    ASSERT_EQ(ExitCode(b), 0);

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
    SqlitePrefsStore store(file, std::chrono::seconds(20));
    release.join();
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// While another connection holds the write lock, writes must stay in memory and reach the file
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

    std::unique_ptr<SqlitePrefsStore> store =
        std::make_unique<SqlitePrefsStore>(file, std::chrono::milliseconds(20));
    std::unique_ptr<Connection> locker;
};

TEST_F(LockedFileTest, WritesWaitInMemoryAndAreReportedOnce) {
    ASSERT_TRUE(store->SetInt("coins", 1));
    Lock();
    LogCapture log;
    EXPECT_FALSE(store->SetInt("coins", 2));
    EXPECT_FALSE(store->SetString("gun", "awp"));
    EXPECT_EQ(store->GetInt("coins"), 2);
    EXPECT_EQ(store->UnsavedChanges(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error, file.string()), 1);
    Unlock();

    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->UnsavedChanges(), 0u);
    SqlitePrefsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("coins"), 2);
    EXPECT_EQ(reopened.GetString("gun"), "awp");
}

TEST_F(LockedFileTest, ClosingSavesPendingChangesInOrder) {
    ASSERT_TRUE(store->SetInt("old", 1));
    Lock();
    EXPECT_FALSE(store->SetInt("old", 5));
    EXPECT_FALSE(store->DeleteAll());
    EXPECT_FALSE(store->SetInt("new", 2));
    Unlock();
    store.reset();

    SqlitePrefsStore reopened(file);
    EXPECT_FALSE(reopened.HasKey("old"));
    EXPECT_EQ(reopened.GetInt("new"), 2);
}

}  // namespace
}  // namespace strike
