#include "platform/SqlitePrefsExamination.h"

#include <climits>
#include <utility>
#include <vector>

#include "platform/SqlitePrefsTable.h"

namespace strike {
namespace {

using Verdict = PrefsFileExamination::Verdict;

class Connection {
  public:
    Connection() = default;
    ~Connection() { Close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* db = nullptr;
    void Close() {
        if (db) sqlite3_close(db);
        db = nullptr;
    }
};

// A file: URI, so that query parameters can be added; every byte that could mean something in a
// URI is escaped.
std::string FileUri(const std::filesystem::path& path, const char* query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '_' || c == '.' ||
                           c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

void Take(PrefsRows& rows, PrefsFileExamination& look) {
    look.values = std::move(rows.values);
    look.unreadableRows = rows.unreadable;
}

// Reads the rows straight from the database file, taking no lock and ignoring -wal and -shm:
// the last resort for a file that cannot be opened the usual way. Another process may be
// writing meanwhile, so what this reads is never taken as proof of damage.
void ReadWithoutLocking(const std::filesystem::path& path, PrefsFileExamination& look) {
    Connection file;
    if (sqlite3_open_v2(FileUri(path, "immutable=1").c_str(), &file.db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
        return;
    PrefsRows rows;
    if (LoadPrefsRows(file.db, rows) != SQLITE_OK) return;
    Take(rows, look);
    look.valuesRead = true;
}

}  // namespace

PrefsFileExamination ExaminePrefsFile(const std::filesystem::path& path,
                                      std::chrono::milliseconds busyTimeout) {
    PrefsFileExamination look;
    std::string error;
    look.identity = IdentityOf(path, error);
    if (!error.empty()) {
        look.verdict = Verdict::OutOfReach;
        look.reason = error;
        return look;
    }
    auto noFileYet = [&] {
        look = {};
        look.valuesRead = true;  // a new store: nothing to read is all there is
        return look;
    };
    if (!look.identity.exists) return noFileYet();

    Connection file;
    auto outOfReach = [&](std::string why) {
        look.verdict = Verdict::OutOfReach;
        look.reason = std::move(why);
        file.Close();
        ReadWithoutLocking(path, look);
        return look;
    };
    auto failed = [&](int rc, const std::string& what) {
        std::string why = what + ": " + DescribeError(file.db);
        if (!IsDamage(rc)) return outOfReach(std::move(why));
        look.verdict = Verdict::Damaged;
        look.reason = std::move(why);
        return look;
    };

    int rc = sqlite3_open_v2(path.c_str(), &file.db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // Another copy of the game may have set a damaged file aside a moment ago.
        if (!IdentityOf(path, error).exists && error.empty()) return noFileYet();
        return failed(rc, "cannot open");
    }
    sqlite3_extended_result_codes(file.db, 1);
    // Closing normally would copy a -wal found next to the file into it and delete the -wal; a
    // file about to be set aside must keep both as they were.
    sqlite3_db_config(file.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const auto timeoutMs = busyTimeout.count();
    sqlite3_busy_timeout(file.db, timeoutMs > INT_MAX ? INT_MAX : static_cast<int>(timeoutMs));
    // Read the usual way, a read-only file would get -wal and -shm files with its read-only
    // mode, and those would keep the store from saving after the file is made writable again.
    if (sqlite3_db_readonly(file.db, "main") == 1) return outOfReach("the file is read-only");

    std::vector<std::string> rows;
    if ((rc = Query(file.db, "PRAGMA quick_check", &rows)) != SQLITE_OK)
        return failed(rc, "quick check did not run");
    if (rows.empty() || rows.front() != "ok") {
        look.verdict = Verdict::Damaged;
        look.reason =
            "quick check failed: " + (rows.empty() ? std::string("no result") : rows.front());
        return look;
    }
    std::string problem;
    if ((rc = CheckPrefsLayout(file.db, problem)) != SQLITE_OK)
        return failed(rc, "cannot read the schema");
    PrefsRows loaded;
    if (!problem.empty()) {
        look.verdict = Verdict::Damaged;
        look.reason = problem;
        // The file is intact, and a table of another layout may still hold progress worth
        // carrying over to the fresh store.
        if (LoadPrefsRows(file.db, loaded) == SQLITE_OK) Take(loaded, look);
        return look;
    }
    if ((rc = LoadPrefsRows(file.db, loaded)) != SQLITE_OK) return failed(rc, "cannot read values");
    Take(loaded, look);
    look.valuesRead = true;
    return look;
}

}  // namespace strike
