#pragma once
// Preferences in an SQLite file, so progress survives crashes and several game processes can
// share one file.
//
// - The whole table is read into memory when the store opens and every read is served from
//   there, including values not saved yet; a change made by another process is seen the next
//   time a store is opened on the file.
// - Writes never wait for the disk. A write changes the memory copy and is queued; a writer
//   thread saves the queue in one committed transaction at a time (WAL journal,
//   synchronous=FULL), reading each value back before the commit. A locked file, a full disk or
//   an I/O error keeps the changes queued: they are retried, logged once, saved once the file
//   can take them, and at the latest when the store is destroyed, which waits up to `exitWait`.
// - Only a damaged file is ever moved: one that is corrupt, not a database, fails its quick
//   check or has a schema other than ours is renamed to "<name>.corrupt-YYYYMMDD-HHMMSS" (with
//   its -wal/-shm) and a fresh file takes its place, keeping any values that could still be read
//   from an intact table of another layout.
// - A file that is only out of reach (read-only, owned by someone else, locked, on a full disk,
//   short of file handles) stays exactly where it is. The store runs on whatever values could be
//   read, keeps changes in memory and says once why they are not saved. If the file's values
//   were read, saving is retried and resumes when the file can be written again; if not, nothing
//   is written to it this session, since this session's values could overwrite real progress.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "platform/PrefsStore.h"
#include "platform/PrefsWriteQueue.h"
#include "platform/SqlitePrefsConnection.h"
#include "platform/SqlitePrefsExamination.h"

namespace strike {

struct SqlitePrefsOptions {
    // How long opening the file, and each attempt to save, waits for another process's lock.
    std::chrono::milliseconds busyTimeout{2000};
    // How long destroying the store waits for queued changes to reach the file.
    std::chrono::milliseconds exitWait{3000};
};

class SqlitePrefsStore final : public PrefsStore {
  public:
    static constexpr std::chrono::milliseconds kDefaultFlushWait{5000};

    explicit SqlitePrefsStore(std::filesystem::path path, SqlitePrefsOptions options = {});
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // True while changes are being saved: the file is open for writing and the last attempt to
    // save succeeded. Writes report the same.
    bool IsPersistent() const;
    // Changes made in memory that have not reached the file yet.
    std::size_t UnsavedChanges() const;
    // Makes one more attempt to save everything queued and waits for it, at most `wait`. True
    // when every change made before the call is committed to the file.
    bool Flush(std::chrono::milliseconds wait = kDefaultFlushWait);

  protected:
    std::optional<PrefValue> Read(std::string_view key) const override;
    bool Contains(std::string_view key) const override;
    // Both return IsPersistent() for a valid change: false means it is kept in memory only for
    // now (and retried where the file allows).
    bool Write(std::string_view key, const PrefValue& value) override;
    bool Clear() override;

  private:
    using Clock = std::chrono::steady_clock;

    void Open();
    // Looks at the file, moving it aside if it is damaged, and returns what the store starts
    // from; `carriedOver` tells whether those values came from a file set aside.
    PrefsFileExamination ExamineMovingDamageAside(bool& carriedOver);
    void WriterLoop();
    // Callers hold mutex_.
    void Queued();
    void Attempted(bool saved, const std::string& error);

    const std::filesystem::path path_;
    const SqlitePrefsOptions options_;
    SqlitePrefsConnection connection_;  // the writer thread's once it runs

    mutable std::mutex mutex_;
    std::condition_variable wakeWriter_;
    std::condition_variable attemptDone_;
    PrefMap values_;
    PrefsWriteQueue queue_;
    // False when nothing may be written to the file this session; no writer thread runs then.
    bool mayWrite_ = true;
    bool failing_ = false;  // the last attempt to open or save failed, and that was logged
    std::string lastError_;
    std::chrono::milliseconds retryDelay_{0};
    Clock::time_point retryAt_{};
    bool retryNow_ = false;
    bool stopping_ = false;
    Clock::time_point exitDeadline_{};
    std::uint64_t attemptsStarted_ = 0;
    std::uint64_t attemptsDone_ = 0;
    std::thread writer_;
};

}  // namespace strike
