// Files that are sound but out of reach: read-only, owned by someone else, locked, on a full
// disk, behind an I/O error, or without a file handle to open them. Such a file is never set
// aside; the store runs on what it could read, says once why nothing is saved, and the next
// start (or the same session, once the file can be written) has every key.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <sched.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "FaultyVfs.h"
#include "PrefsTestKit.h"
#include "TempDir.h"
#include "engine/core/Log.h"
#include "platform/SqlitePrefsStore.h"

namespace strike {
namespace {

namespace fs = std::filesystem;
using test::Connection;
using test::kPatience;
using test::MissingProgress;
using test::Problems;
using test::ReadFile;
using test::SaveProgress;
using test::SetAsideIn;

// Short waits, for a file that will not become writable while the test looks.
constexpr SqlitePrefsOptions kImpatient{.busyTimeout = std::chrono::milliseconds(20),
                                        .exitWait = std::chrono::milliseconds(20)};

bool HasSidecars(const fs::path& file) {
    return fs::exists(file.string() + "-wal") || fs::exists(file.string() + "-shm");
}

// What a store opened on an out-of-reach file must show: no claim to save, the expected
// values, a write kept in memory and not reported as saved, one warning naming the file.
std::string CheckRunsWithoutSaving(const fs::path& file, bool valuesReadable) {
    Problems problems;
    LogCapture log;
    {
        SqlitePrefsStore store(file, kImpatient);
        problems.Check(!store.IsPersistent(), "the store claims to be saving");
        const std::string missing = MissingProgress(store);
        problems.Check(missing.empty() == valuesReadable,
                       valuesReadable ? "values not loaded: " + missing
                                      : std::string("values loaded from an unreadable file"));
        problems.Check(!store.SetInt("TotalCoins", 9000), "a write was reported as saved");
        problems.Check(store.GetInt("TotalCoins") == 9000, "a write is not seen by reads");
    }
    problems.Check(
        log.Count(LogLevel::Warning) == 1 && log.Count(LogLevel::Warning, file.string()) == 1,
        "expected one warning naming the file, got " +
            std::to_string(log.Count(LogLevel::Warning)));
    return problems.Text();
}

// A store opened on a sound file has every saved key and saves again.
std::string CheckSavesAgain(const fs::path& file) {
    Problems problems;
    SqlitePrefsStore store(file);
    problems.Check(store.IsPersistent(), "the store does not save");
    const std::string missing = MissingProgress(store);
    problems.Check(missing.empty(), "values missing: " + missing);
    problems.Check(store.SetInt("level9", 1) && store.Flush(), "a write could not be saved");
    return problems.Text();
}

struct Permissions {
    const char* name;
    fs::perms file;
    fs::perms directory;
    bool fileOwnedByRoot;  // rather than by the user the game runs as
    bool valuesReadable;
};

const std::vector<Permissions> kPermissions = {
    {"read-only file", fs::perms(0444), fs::perms(0755), false, true},
    {"file owned by root", fs::perms(0644), fs::perms(0755), true, true},
    {"read-only directory", fs::perms(0644), fs::perms(0555), false, true},
    {"file with mode 000", fs::perms(0000), fs::perms(0755), false, false},
};

TEST(SqlitePrefsOutOfReachTest, FileWithoutWritePermissionIsReadAndLeftAlone) {
    for (const auto& permissions : kPermissions) {
        SCOPED_TRACE(permissions.name);
        if (permissions.fileOwnedByRoot && geteuid() != 0) continue;  // cannot make one
        test::TempDir caseDir;
        const fs::path data = caseDir.Path() / "data";
        const fs::path file = data / "prefs.db";
        fs::create_directory(data);
        SaveProgress(file);
        const std::string before = ReadFile(file);
        test::GiveToUnprivileged(data);
        if (!permissions.fileOwnedByRoot) test::GiveToUnprivileged(file);
        fs::permissions(file, permissions.file);
        fs::permissions(data, permissions.directory);

        const auto report = test::InUnprivilegedChild([&] {
            // Without this the test could pass for a process that may write anyway.
            if (access(file.c_str(), W_OK) == 0 && access(data.c_str(), W_OK) == 0)
                return std::string("the file is still writable to the test\n");
            return CheckRunsWithoutSaving(file, permissions.valuesReadable);
        });
        if (!report) GTEST_SKIP() << "cannot drop root privileges on this machine";
        EXPECT_EQ(*report, "");

        fs::permissions(data, fs::perms(0755));
        fs::permissions(file, fs::perms(0644));
        test::GiveToUnprivileged(file);
        EXPECT_TRUE(ReadFile(file) == before) << "the file was changed";
        EXPECT_TRUE(SetAsideIn(data).empty());
        // Sidecars made with the file's read-only mode would keep it read-only from now on.
        EXPECT_FALSE(HasSidecars(file));
        EXPECT_EQ(test::InUnprivilegedChild([&] { return CheckSavesAgain(file); }), "");
    }
}

struct HeldLock {
    const char* name;
    const char* begin;  // how the other program holds the file
};

TEST(SqlitePrefsOutOfReachTest, FileLockedByAnotherProgramIsReadAndSavedOnceFree) {
    const std::vector<HeldLock> locks = {
        {"writer in rollback mode (readers may still read)", "BEGIN IMMEDIATE"},
        {"exclusive lock in rollback mode (nobody may read)", "BEGIN EXCLUSIVE"},
    };
    for (const auto& held : locks) {
        SCOPED_TRACE(held.name);
        test::TempDir caseDir;
        const fs::path file = caseDir.Path() / "prefs.db";
        SaveProgress(file);
        Connection other(file);
        other.Exec("PRAGMA journal_mode=DELETE");
        other.Exec(held.begin);

        LogCapture log;
        SqlitePrefsStore store(file, {.busyTimeout = std::chrono::milliseconds(20)});
        EXPECT_EQ(MissingProgress(store), "");
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(log.Count(LogLevel::Warning, "locked"), 1);
        EXPECT_FALSE(store.SetInt("TotalCoins", 9000));
        EXPECT_FALSE(store.Flush());
        other.Exec("COMMIT");

        EXPECT_TRUE(store.Flush(kPatience));
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(SetAsideIn(caseDir.Path()).empty());
        SqlitePrefsStore reopened(file);
        EXPECT_EQ(reopened.GetInt("TotalCoins"), 9000);
        EXPECT_EQ(reopened.GetInt("currentLevel"), 7);
    }
}

struct WriteFault {
    const char* name;
    int rc;
};
const std::vector<WriteFault> kWriteFaults = {
    {"disk I/O error", SQLITE_IOERR_WRITE},
    {"disk full", SQLITE_FULL},
};

TEST(SqlitePrefsOutOfReachTest, WriteErrorAtStartLeavesTheFileForTheNextStart) {
    for (const auto& fault : kWriteFaults) {
        SCOPED_TRACE(fault.name);
        test::TempDir caseDir;
        const fs::path file = caseDir.Path() / "prefs.db";
        SaveProgress(file);
        {
            test::FaultyVfs vfs;
            vfs.FailWrites(fault.rc);
            EXPECT_EQ(CheckRunsWithoutSaving(file, true), "");
        }
        EXPECT_TRUE(SetAsideIn(caseDir.Path()).empty());
        EXPECT_EQ(CheckSavesAgain(file), "");
    }
}

TEST(SqlitePrefsOutOfReachTest, WriteErrorDuringASessionKeepsChangesUntilTheyCanBeSaved) {
    for (const auto& fault : kWriteFaults) {
        SCOPED_TRACE(fault.name);
        test::TempDir caseDir;
        const fs::path file = caseDir.Path() / "prefs.db";
        test::FaultyVfs vfs;
        {
            SqlitePrefsStore store(file, {.busyTimeout = std::chrono::milliseconds(20)});
            ASSERT_TRUE(store.SetInt("level1", 3));
            ASSERT_TRUE(store.Flush());
            vfs.FailWrites(fault.rc);
            LogCapture log;
            store.SetInt("level2", 3);
            EXPECT_FALSE(store.Flush());
            EXPECT_FALSE(store.SetInt("level3", 3));
            EXPECT_EQ(store.GetInt("level3"), 3);
            EXPECT_EQ(store.UnsavedChanges(), 2u);
            EXPECT_EQ(log.Count(LogLevel::Error, file.string()), 1);
            vfs.FailWrites(0);
            EXPECT_TRUE(store.Flush(kPatience));
        }
        SqlitePrefsStore reopened(file);
        for (const char* key : {"level1", "level2", "level3"})
            EXPECT_EQ(reopened.GetInt(key), 3) << key;
        EXPECT_TRUE(SetAsideIn(caseDir.Path()).empty());
    }
}

// A tmpfs of a few pages, mounted in a mount namespace of this process's own so that nothing
// outside sees it. Needs root; otherwise Why() says what is missing.
class TinyFilesystem {
  public:
    explicit TinyFilesystem(std::size_t bytes) {
        if (geteuid() != 0) {
            why_ = "mounting a filesystem needs root";
            return;
        }
        static const std::string ownNamespace = [] {
            if (unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
            if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return std::string("making mounts private: ") + std::strerror(errno);
            return std::string();
        }();
        if (!ownNamespace.empty()) {
            why_ = ownNamespace;
            return;
        }
        const std::string size = "size=" + std::to_string(bytes);
        if (mount("tmpfs", dir_.Path().c_str(), "tmpfs", 0, size.c_str()) != 0) {
            why_ = std::string("mounting tmpfs: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~TinyFilesystem() {
        if (mounted_) umount2(dir_.Path().c_str(), MNT_DETACH);
    }
    TinyFilesystem(const TinyFilesystem&) = delete;
    TinyFilesystem& operator=(const TinyFilesystem&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    const fs::path& Path() const { return dir_.Path(); }

    // Writes a file until the filesystem has no room left.
    void Fill() {
        const int fd = open((Path() / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'f');
        while (write(fd, block.data(), block.size()) > 0) {
        }
        const int error = errno;
        close(fd);
        ASSERT_EQ(error, ENOSPC);
    }
    void Free() { fs::remove(Path() / "filler"); }

  private:
    test::TempDir dir_;
    bool mounted_ = false;
    std::string why_;
};

TEST(SqlitePrefsOutOfReachTest, FullDiskKeepsTheFileAndSavesOnceThereIsRoom) {
    TinyFilesystem disk(512 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << "no small filesystem to fill: " << disk.Why();
    const fs::path file = disk.Path() / "prefs.db";
    SaveProgress(file);

    // Full when the game starts.
    disk.Fill();
    EXPECT_EQ(CheckRunsWithoutSaving(file, true), "");
    EXPECT_TRUE(SetAsideIn(disk.Path()).empty());
    disk.Free();
    EXPECT_EQ(CheckSavesAgain(file), "");

    // Full while it runs.
    {
        SqlitePrefsStore store(file, {.busyTimeout = std::chrono::milliseconds(20)});
        ASSERT_TRUE(store.IsPersistent());
        disk.Fill();
        store.SetString("journal", std::string(64 * 1024, 'j'));
        EXPECT_FALSE(store.Flush());
        EXPECT_FALSE(store.IsPersistent());
        disk.Free();
        EXPECT_TRUE(store.Flush(kPatience));
    }
    SqlitePrefsStore reopened(file);
    EXPECT_EQ(reopened.GetString("journal"), std::string(64 * 1024, 'j'));
    EXPECT_EQ(MissingProgress(reopened), "");
}

// Uses up every file handle but `spare` in a child process, for as long as it lives.
class HandleHoard {
  public:
    explicit HandleHoard(int spare) {
        const rlimit few{64, 64};
        if (setrlimit(RLIMIT_NOFILE, &few) != 0) {
            problem_ = "setrlimit failed\n";
            return;
        }
        for (int fd; (fd = open("/dev/null", O_RDONLY)) >= 0;) fds_.push_back(fd);
        if (errno != EMFILE) problem_ = "could not use up the file handles\n";
        for (int i = 0; i < spare && !fds_.empty(); ++i) {
            close(fds_.back());
            fds_.pop_back();
        }
    }
    ~HandleHoard() { Release(); }
    HandleHoard(const HandleHoard&) = delete;
    HandleHoard& operator=(const HandleHoard&) = delete;

    const std::string& Problem() const { return problem_; }
    void Release() {
        for (const int fd : fds_) close(fd);
        fds_.clear();
    }

  private:
    std::vector<int> fds_;
    std::string problem_;
};

TEST(SqlitePrefsOutOfReachTest, RunningOutOfFileHandlesLeavesTheFileForTheNextStart) {
    struct Case {
        const char* name;
        int spare;
        bool valuesReadable;  // one handle is enough to read the file, not to use it
    };
    for (const Case c : {Case{"no handle left", 0, false}, Case{"one handle left", 1, true}}) {
        SCOPED_TRACE(c.name);
        test::TempDir caseDir;
        const fs::path file = caseDir.Path() / "prefs.db";
        SaveProgress(file);
        const std::string before = ReadFile(file);

        EXPECT_EQ(test::InChild([&] {
                      HandleHoard hoard(c.spare);
                      return hoard.Problem() + CheckRunsWithoutSaving(file, c.valuesReadable);
                  }),
                  "");
        EXPECT_TRUE(ReadFile(file) == before) << "the file was changed";
        EXPECT_TRUE(SetAsideIn(caseDir.Path()).empty());
        EXPECT_EQ(CheckSavesAgain(file), "");
    }
}

TEST(SqlitePrefsOutOfReachTest, FileUnreadableAtStartIsNotWrittenLaterInTheSession) {
    // The session started from defaults: saving them once the file can be opened again would
    // overwrite the player's real progress with them.
    test::TempDir dir;
    const fs::path file = dir.Path() / "prefs.db";
    SaveProgress(file);
    EXPECT_EQ(test::InChild([&] {
                  Problems problems;
                  HandleHoard hoard(0);
                  SqlitePrefsStore store(file, {.busyTimeout = std::chrono::milliseconds(20)});
                  store.SetInt("TotalCoins", 10);
                  hoard.Release();
                  problems.Check(!store.Flush(), "saved over a file it could not read");
                  return hoard.Problem() + problems.Text();
              }),
              "");
    SqlitePrefsStore reopened(file);
    EXPECT_EQ(MissingProgress(reopened), "");
}

}  // namespace
}  // namespace strike
