#pragma once
// Tools for tests of the SQLite store: raw access to a file as another program would have it,
// a known set of progress to save and look for, child processes, and the files a damaged store
// leaves behind.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/PrefsStore.h"

namespace strike::test {

// A wait long enough that only a fault would use it up; nothing measures it.
inline constexpr std::chrono::minutes kPatience{1};

// Another program's connection to a preference file.
class Connection {
  public:
    explicit Connection(const std::filesystem::path& path) { sqlite3_open(path.c_str(), &db_); }
    ~Connection() { sqlite3_close(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Exec(const std::string& sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
    }

  private:
    sqlite3* db_ = nullptr;
};

// Stores `value` under `key` with the setter of its type.
void Put(PrefsStore& store, std::string_view key, const PrefValue& value);

// A player's progress: saved into a file before a test breaks something, looked for afterwards.
extern const std::vector<std::pair<std::string, PrefValue>> kProgress;
void SaveProgress(const std::filesystem::path& file);
// The keys of kProgress that `store` does not hold with their saved value; empty when it has
// them all.
std::string MissingProgress(const PrefsStore& store);

// Files in `dir` that a damaged store was renamed to, sidecars excluded.
std::vector<std::filesystem::path> SetAsideIn(const std::filesystem::path& dir);

// Runs `body` in a forked child and returns the child's pid; its return value is the exit code.
// No store may be open in this process meanwhile: its writer thread would be missing in the
// child, and an SQLite connection must never be carried into one.
pid_t Spawn(const std::function<int()>& body);
// The child's exit code, or 128 + the signal that ended it.
int ExitCode(pid_t pid);
// Runs `first` and `second` in two children (same rule as Spawn) released at the same moment,
// and returns their exit codes.
std::pair<int, int> Race(const std::function<int()>& first, const std::function<int()>& second);

// Runs `checks` in a forked child (same rule as Spawn) and returns what it reported: empty when
// every check passed, otherwise one line per failure.
std::string InChild(const std::function<std::string()>& checks);

// Like InChild, but without root's power over file permissions: a root test process drops to
// the user "nobody" first. nullopt when that is not possible on this machine.
std::optional<std::string> InUnprivilegedChild(const std::function<std::string()>& checks);
// Hands `path` to the user the unprivileged child runs as (a no-op unless this process is root).
void GiveToUnprivileged(const std::filesystem::path& path);

// Collects failures inside a child process, where gtest assertions would not be seen.
class Problems {
  public:
    void Check(bool ok, std::string_view what) {
        if (!ok) (text_ += what) += '\n';
    }
    void Add(const std::string& more) { text_ += more; }
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace strike::test
