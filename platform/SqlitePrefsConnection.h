#pragma once
// The store's connection for saving: opens the file for writing, makes sure the table is ours,
// and writes batches of changes, each read back before it is committed. Used by one thread at a
// time (the store's constructor, then its writer thread); StopWaitingAt may come from any.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/PrefsWriteQueue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace strike {

class SqlitePrefsConnection {
  public:
    // `busyTimeout` bounds each wait for another process's lock.
    SqlitePrefsConnection(std::filesystem::path path, std::chrono::milliseconds busyTimeout);
    ~SqlitePrefsConnection();
    SqlitePrefsConnection(const SqlitePrefsConnection&) = delete;
    SqlitePrefsConnection& operator=(const SqlitePrefsConnection&) = delete;

    bool IsOpen() const { return db_ != nullptr; }
    // Creates the directory, the file and the table as needed. False with `error` set when the
    // file cannot be written to, and then nothing is left open.
    bool Open(std::string& error);
    // Applies the batch in one transaction and reads every value back before committing, so a
    // value the file does not keep is never taken for saved. False with `error` set when nothing
    // of the batch was saved.
    bool Write(const PrefsBatch& batch, std::string& error);
    // Lock waits end at `deadline` at the latest from now on: the store is closing.
    void StopWaitingAt(std::chrono::steady_clock::time_point deadline);

  private:
    static int OnBusy(void* self, int attempt);
    bool GivenUp(std::chrono::steady_clock::time_point now) const;
    bool SetWalJournal(std::string& mode);
    bool WriteRow(const std::string& key, const PrefValue& value);
    bool ReadsBack(const std::string& key, const PrefValue& value);
    void Close();

    std::filesystem::path path_;
    std::chrono::milliseconds busyTimeout_;
    std::atomic<std::chrono::steady_clock::rep> giveUpAt_;
    std::chrono::steady_clock::time_point busySince_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* selectOne_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace strike
