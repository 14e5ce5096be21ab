#pragma once
// Preferences in an SQLite file, so progress survives crashes and several game processes can
// share one file.
//
// - The whole table is read into memory when the store opens and every read is served from
//   there; a change made by another process is seen the next time a store is opened on the file.
// - Every write is its own committed statement (WAL journal, synchronous=FULL), with keys and
//   values bound as parameters. A writer that finds the file locked waits up to the busy timeout.
// - A write that cannot reach the disk (file locked too long, disk full) still takes effect in
//   memory and is retried on the next write, on Flush() and when the store is destroyed, so a
//   passing hiccup loses nothing.
// - A file that cannot be opened, is not a database, fails its quick check or has a foreign
//   schema is renamed to "<name>.corrupt-YYYYMMDD-HHMMSS" (with its -wal/-shm) and a fresh file
//   takes its place. If no file can be used at all the store keeps working in memory only.
//   Either way one warning is logged and the game starts.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>

#include "platform/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace strike {

class SqlitePrefsStore final : public PrefsStore {
  public:
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{2000};

    explicit SqlitePrefsStore(std::filesystem::path path,
                              std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // False when no file could be used and values last only as long as this object.
    bool IsPersistent() const;
    // Number of changes held in memory that have not reached the file yet.
    std::size_t UnsavedChanges() const;
    // Retries writing unsaved changes; true when nothing is left unsaved.
    bool Flush();

  protected:
    std::optional<PrefValue> Read(std::string_view key) const override;
    bool Contains(std::string_view key) const override;
    bool Write(std::string_view key, PrefValue value) override;
    bool Clear() override;

  private:
    enum class OpenResult { Ok, Transient, Unusable };

    void Open(std::chrono::milliseconds busyTimeout);
    OpenResult TryOpen(std::chrono::milliseconds busyTimeout, std::string& reason);
    // True when table 'prefs' is absent or laid out as this code writes it; rc reports failure.
    bool HasOwnLayoutOrNone(int& rc);
    int LoadAll();
    void CloseDatabase();
    bool MoveAside(std::filesystem::path& movedTo, std::string& reason) const;

    // Callers hold mutex_.
    bool FlushLocked();
    bool WriteRow(const std::string& key, const PrefValue& value);
    bool DeleteRows();

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;

    mutable std::mutex mutex_;
    PrefMap values_;
    // Keys whose latest value is only in memory, and whether a DeleteAll must reach the file
    // before them.
    std::set<std::string, std::less<>> unsaved_;
    bool unsavedDeleteAll_ = false;
    bool failing_ = false;
    std::string lastError_;
};

}  // namespace strike
