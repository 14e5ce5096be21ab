#include "platform/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <array>
#include <climits>
#include <cstdint>
#include <ctime>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace strike {
namespace {

// real_value is declared without a type on purpose: REAL affinity writes whole-valued reals to
// disk as integers, which turns -0.0 into 0.0. Without affinity the double is kept bit for bit.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " int_value INTEGER,"
    " real_value,"
    " text_value TEXT"
    ") WITHOUT ROWID";
constexpr std::array<std::string_view, 5> kColumns = {"key", "type", "int_value", "real_value",
                                                      "text_value"};
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO prefs (key, type, int_value, real_value, text_value)"
    " VALUES (?1, ?2, ?3, ?4, ?5)";
constexpr const char* kSelectAll = "SELECT key, type, int_value, real_value, text_value FROM prefs";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

std::string Quoted(const std::filesystem::path& path) {
    // Appended piece by piece: GCC 12 misreports `"'" + str` as an overlapping copy.
    std::string quoted(1, '\'');
    quoted += path.string();
    quoted += '\'';
    return quoted;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (!text) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

// Runs one statement to completion, collecting the first column of each row.
int Query(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        if (rows) rows->push_back(ColumnText(stmt, 0));
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Switching a file to WAL needs it to itself, and SQLite gives up on that at once rather than
// calling the busy handler: two games starting together on a new file would both meet that.
int SetWalJournal(sqlite3* db, std::chrono::milliseconds timeout, std::vector<std::string>& rows) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        rows.clear();
        const int rc = Query(db, "PRAGMA journal_mode=WAL", &rows);
        if ((rc & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline) return rc;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// A locked file or a lack of memory says nothing about the file itself, so such a file must be
// left exactly where it is.
bool IsTransient(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    return std::filesystem::path(path.string() + std::string(suffix));
}

// Files SQLite keeps next to the database; they belong to it and travel with it.
constexpr std::array<std::string_view, 3> kSidecars = {"-wal", "-shm", "-journal"};

std::string LayoutProblem(int rc) {
    return rc == SQLITE_OK ? "table 'prefs' has an unexpected layout" : "cannot read table layout";
}

}  // namespace

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path path,
                                   std::chrono::milliseconds busyTimeout)
    : path_(std::move(path)) {
    Open(busyTimeout);
}

SqlitePrefsStore::~SqlitePrefsStore() {
    std::lock_guard lock(mutex_);
    if (!FlushLocked())
        Log::Error("prefs: " + std::to_string(unsaved_.size() + (unsavedDeleteAll_ ? 1 : 0)) +
                   " changes could not be saved to " + Quoted(path_) + ": " + lastError_);
    CloseDatabase();
}

bool SqlitePrefsStore::IsPersistent() const {
    std::lock_guard lock(mutex_);
    return db_ != nullptr;
}

std::size_t SqlitePrefsStore::UnsavedChanges() const {
    std::lock_guard lock(mutex_);
    return unsaved_.size() + (unsavedDeleteAll_ ? 1 : 0);
}

bool SqlitePrefsStore::Flush() {
    std::lock_guard lock(mutex_);
    return FlushLocked();
}

void SqlitePrefsStore::Open(std::chrono::milliseconds busyTimeout) {
    const std::string memoryOnly = "; preferences will not be saved this session";
    std::error_code ec;
    if (const auto parent = path_.parent_path(); !parent.empty()) {
        std::filesystem::create_directories(parent, ec);
        if (ec) {
            Log::Warning("prefs: cannot create directory " + Quoted(parent) + " (" + ec.message() +
                         ")" + memoryOnly);
            return;
        }
    }

    std::string reason;
    const OpenResult first = TryOpen(busyTimeout, reason);
    if (first == OpenResult::Ok) return;
    if (first == OpenResult::Transient) {
        Log::Warning("prefs: " + Quoted(path_) + " is in use (" + reason +
                     "); leaving it untouched" + memoryOnly);
        return;
    }
    if (!Exists(path_)) {
        Log::Warning("prefs: cannot create " + Quoted(path_) + " (" + reason + ")" + memoryOnly);
        return;
    }

    std::filesystem::path movedTo;
    std::string moveError;
    if (!MoveAside(movedTo, moveError)) {
        Log::Warning("prefs: " + Quoted(path_) + " is unusable (" + reason +
                     ") and could not be moved aside (" + moveError + ")" + memoryOnly);
        return;
    }
    std::string freshReason;
    if (TryOpen(busyTimeout, freshReason) != OpenResult::Ok) {
        Log::Warning("prefs: " + Quoted(path_) + " was unusable (" + reason + "), moved it to " +
                     Quoted(movedTo) + ", but a fresh store cannot be created (" + freshReason +
                     ")" + memoryOnly);
        return;
    }
    Log::Warning("prefs: " + Quoted(path_) + " was unusable (" + reason + "); moved it to " +
                 Quoted(movedTo) + " and started a fresh store");
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::TryOpen(std::chrono::milliseconds busyTimeout,
                                                       std::string& reason) {
    auto fail = [&](int rc, std::string what) {
        reason = std::move(what);
        if (rc != SQLITE_OK && db_) reason += std::string(": ") + sqlite3_errmsg(db_);
        CloseDatabase();
        values_.clear();
        return IsTransient(rc) ? OpenResult::Transient : OpenResult::Unusable;
    };

    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot open");
    sqlite3_extended_result_codes(db_, 1);
    // Closing normally would copy a -wal found next to the file into it and delete the -wal;
    // a file about to be set aside must keep both as they were, so that waits for every check.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const auto timeoutMs = busyTimeout.count();
    sqlite3_busy_timeout(db_, timeoutMs > INT_MAX ? INT_MAX : static_cast<int>(timeoutMs));
    if (sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_OK, "not writable");

    // Only reads until the file is known to be ours and sound: a file that gets set aside must
    // be kept exactly as it was found.
    std::vector<std::string> rows;
    if ((rc = Query(db_, "PRAGMA quick_check", &rows)) != SQLITE_OK)
        return fail(rc, "quick check did not run");
    if (rows.empty() || rows.front() != "ok")
        return fail(SQLITE_OK, "quick check failed: " +
                                   (rows.empty() ? std::string("no result") : rows.front()));
    // Any other table means the path points at somebody else's database; adding ours to it
    // would hide the mistake.
    rows.clear();
    if ((rc = Query(db_,
                    "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'prefs'"
                    " AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                    &rows)) != SQLITE_OK)
        return fail(rc, "cannot read schema");
    if (!rows.empty()) return fail(SQLITE_OK, "unexpected table '" + rows.front() + "'");
    if (!HasOwnLayoutOrNone(rc)) return fail(rc, LayoutProblem(rc));

    // WAL lets other processes read while one writes; FULL makes each commit survive power loss.
    if ((rc = SetWalJournal(db_, busyTimeout, rows)) != SQLITE_OK)
        return fail(rc, "cannot set journal mode");
    if (rows.empty() || rows.front() != "wal")
        Log::Warning("prefs: " + Quoted(path_) + " cannot use WAL journaling; using '" +
                     (rows.empty() ? std::string("?") : rows.front()) + "' instead");
    if ((rc = Query(db_, "PRAGMA synchronous=FULL")) != SQLITE_OK)
        return fail(rc, "cannot set synchronous mode");
    // IF NOT EXISTS: another process may have created the table since the check above.
    if ((rc = Query(db_, kCreateTable)) != SQLITE_OK) return fail(rc, "cannot create table");
    if (!HasOwnLayoutOrNone(rc)) return fail(rc, LayoutProblem(rc));

    if ((rc = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db_, kDeleteAll, -1, &deleteAll_, nullptr)) != SQLITE_OK)
        return fail(rc, "cannot prepare statements");
    if ((rc = LoadAll()) != SQLITE_OK) return fail(rc, "cannot read values");
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
}

bool SqlitePrefsStore::HasOwnLayoutOrNone(int& rc) {
    sqlite3_stmt* info = nullptr;
    if ((rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &info, nullptr)) != SQLITE_OK)
        return false;
    std::size_t count = 0;
    bool matches = true;
    while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
        // table_info rows: cid, name, type, notnull, dflt_value, pk.
        const std::string name = ColumnText(info, 1);
        const bool primary = sqlite3_column_int(info, 5) != 0;
        if (count >= kColumns.size() || name != kColumns[count] || primary != (count == 0))
            matches = false;
        ++count;
    }
    sqlite3_finalize(info);
    if (rc != SQLITE_DONE) return false;
    rc = SQLITE_OK;
    return count == 0 || (matches && count == kColumns.size());
}

int SqlitePrefsStore::LoadAll() {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr);
    if (rc != SQLITE_OK) return rc;
    std::size_t skipped = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const std::string type = ColumnText(select, 1);
        const int intType = sqlite3_column_type(select, 2);
        const int realType = sqlite3_column_type(select, 3);
        const int textType = sqlite3_column_type(select, 4);
        std::optional<PrefValue> value;
        if (type == "int" && intType == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(select, 2);
            if (v >= INT32_MIN && v <= INT32_MAX) value = static_cast<std::int32_t>(v);
        } else if (type == "float" && (realType == SQLITE_FLOAT || realType == SQLITE_INTEGER)) {
            value = static_cast<float>(sqlite3_column_double(select, 3));
        } else if (type == "string" && textType == SQLITE_TEXT) {
            value = ColumnText(select, 4);
        }
        if (value)
            values_.insert_or_assign(ColumnText(select, 0), std::move(*value));
        else
            ++skipped;
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return rc;
    // Rows edited by hand into something unreadable stay in the file until overwritten.
    if (skipped > 0)
        Log::Warning("prefs: ignored " + std::to_string(skipped) + " unreadable entries in " +
                     Quoted(path_));
    return SQLITE_OK;
}

void SqlitePrefsStore::CloseDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(deleteAll_);
    upsert_ = deleteAll_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool SqlitePrefsStore::MoveAside(std::filesystem::path& movedTo, std::string& reason) const {
    const std::string base = path_.string() + ".corrupt-" + Timestamp();
    movedTo = base;
    for (int n = 2; Exists(movedTo) && n < 1000; ++n) movedTo = base + "-" + std::to_string(n);
    if (Exists(movedTo)) {
        reason = "no free name";
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(path_, movedTo, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    // A leftover -wal would be replayed into the fresh file, so it has to go with its database.
    for (std::string_view suffix : kSidecars) {
        const auto sidecar = WithSuffix(path_, suffix);
        if (!Exists(sidecar)) continue;
        std::filesystem::rename(sidecar, WithSuffix(movedTo, suffix), ec);
        if (ec) {
            reason = "cannot move " + Quoted(sidecar) + ": " + ec.message();
            return false;
        }
    }
    return true;
}

std::optional<PrefValue> SqlitePrefsStore::Read(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool SqlitePrefsStore::Contains(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

bool SqlitePrefsStore::Write(std::string_view key, PrefValue value) {
    std::lock_guard lock(mutex_);
    if (db_) {
        // Refused up front: once in memory it would be retried, and fail, forever.
        const auto* text = std::get_if<std::string>(&value);
        const std::size_t size = key.size() + (text ? text->size() : 0);
        if (size > static_cast<std::size_t>(sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, -1))) {
            Log::Error("prefs: refused to store " + std::to_string(size) +
                       " bytes under one key; too large for " + Quoted(path_));
            return false;
        }
    }
    auto it = values_.find(key);
    if (it == values_.end())
        it = values_.emplace(std::string(key), std::move(value)).first;
    else
        it->second = std::move(value);
    if (!db_) return true;
    unsaved_.insert(it->first);
    return FlushLocked();
}

bool SqlitePrefsStore::Clear() {
    std::lock_guard lock(mutex_);
    values_.clear();
    unsaved_.clear();
    if (!db_) return true;
    unsavedDeleteAll_ = true;
    return FlushLocked();
}

bool SqlitePrefsStore::FlushLocked() {
    if (!db_) return true;
    bool ok = true;
    if (unsavedDeleteAll_) {
        ok = DeleteRows();
        if (ok) unsavedDeleteAll_ = false;
    }
    while (ok && !unsaved_.empty()) {
        auto key = unsaved_.begin();
        auto value = values_.find(*key);
        if (value != values_.end()) ok = WriteRow(value->first, value->second);
        if (ok) unsaved_.erase(key);
    }
    // Report the change of state rather than every failed write, so a full disk does not flood
    // the log.
    if (!ok && !failing_)
        Log::Error("prefs: cannot save to " + Quoted(path_) + " (" + lastError_ +
                   "); keeping changes in memory and retrying on the next write");
    else if (ok && failing_)
        Log::Info("prefs: pending changes saved to " + Quoted(path_));
    failing_ = !ok;
    return ok;
}

bool SqlitePrefsStore::WriteRow(const std::string& key, const PrefValue& value) {
    sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                sqlite3_bind_text(upsert_, 2, "int", -1, SQLITE_STATIC);
                sqlite3_bind_int(upsert_, 3, v);
            } else if constexpr (std::is_same_v<T, float>) {
                sqlite3_bind_text(upsert_, 2, "float", -1, SQLITE_STATIC);
                sqlite3_bind_double(upsert_, 4, static_cast<double>(v));
            } else {
                sqlite3_bind_text(upsert_, 2, "string", -1, SQLITE_STATIC);
                sqlite3_bind_text64(upsert_, 5, v.data(), v.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        },
        value);
    const int rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return rc == SQLITE_DONE;
}

bool SqlitePrefsStore::DeleteRows() {
    const int rc = sqlite3_step(deleteAll_);
    if (rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
    sqlite3_reset(deleteAll_);
    return rc == SQLITE_DONE;
}

}  // namespace strike
