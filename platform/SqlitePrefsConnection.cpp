/*
 * Saves batches of preferences to an SQLite file over one connection. Open goes through layout
 * check, journal mode, table and statements, and closes everything on failure, so a non-null db_
 * after it returns means all three statements are ready, which Write relies on. Waits for locks
 * end after busyTimeout_ or at giveUpAt_, whichever comes first; giveUpAt_ is atomic because
 * another thread may set it while a wait is running.
 */
#include "platform/SqlitePrefsConnection.h"

#include <limits>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "platform/SqlitePrefsTable.h"

namespace strike {

using Clock = std::chrono::steady_clock;

// The largest tick count stands for no deadline, so GivenUp stays false until StopWaitingAt stores
// a real one.
SqlitePrefsConnection::SqlitePrefsConnection(std::filesystem::path path,
                                             std::chrono::milliseconds busyTimeout)
    : path_(std::move(path)),
      busyTimeout_(busyTimeout),
      giveUpAt_(std::numeric_limits<Clock::rep>::max()) {}

SqlitePrefsConnection::~SqlitePrefsConnection() {
    Close();
}

void SqlitePrefsConnection::StopWaitingAt(Clock::time_point deadline) {
    giveUpAt_.store(deadline.time_since_epoch().count());
}

bool SqlitePrefsConnection::GivenUp(Clock::time_point now) const {
    return now.time_since_epoch().count() >= giveUpAt_.load();
}

int SqlitePrefsConnection::OnBusy(void* self, int attempt) {
    auto& connection = *static_cast<SqlitePrefsConnection*>(self);
    const auto now = Clock::now();
    // SQLite counts attempts from 0 for each new wait, so the start time is taken afresh there.
    // Returning 0 below ends the wait with SQLITE_BUSY.
    if (attempt == 0) connection.busySince_ = now;
    if (now - connection.busySince_ >= connection.busyTimeout_ || connection.GivenUp(now)) return 0;
    // Attempts 0 to 9 sleep 1 ms each and later ones 5 ms, so a brief lock costs little delay and
    // a long one little polling.
    std::this_thread::sleep_for(std::chrono::milliseconds(attempt < 10 ? 1 : 5));
    return 1;
}

bool SqlitePrefsConnection::Open(std::string& error) {
    Close();
    auto fail = [&](std::string what) {
        error = std::move(what);
        // Callers build the message before this runs, while DescribeError still has an open handle
        // to read from.
        Close();
        return false;
    };
    std::error_code ec;
    if (const auto parent = path_.parent_path(); !parent.empty()) {
        std::filesystem::create_directories(parent, ec);
        if (ec) return fail("cannot create its directory: " + ec.message());
    }
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail("cannot open: " + DescribeError(db_));
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_handler(db_, &SqlitePrefsConnection::OnBusy, this);
    // SQLite may fall back to a read-only handle when asked for a writable one, so a successful
    // open proves nothing about writing.
    if (sqlite3_db_readonly(db_, "main") == 1) return fail("the file is read-only");

    std::string problem;
    // Comes before the journal mode is changed, so a file with a foreign layout is turned down
    // unaltered.
    if (CheckPrefsLayout(db_, problem) != SQLITE_OK)
        return fail("cannot read the schema: " + DescribeError(db_));
    if (!problem.empty()) return fail(problem);
    // WAL lets other processes read while one writes; FULL makes each commit survive power loss.
    std::string mode;
    if (!SetWalJournal(mode)) return fail("cannot set journal mode: " + DescribeError(db_));
    if (Query(db_, "PRAGMA synchronous=FULL") != SQLITE_OK)
        return fail("cannot set synchronous mode: " + DescribeError(db_));
    // IF NOT EXISTS: another process may have created the table since the check above.
    if (Query(db_, kPrefsCreateTable.c_str()) != SQLITE_OK)
        return fail("cannot create table: " + DescribeError(db_));
    // IF NOT EXISTS also accepts a table of another layout made meanwhile, so the layout is
    // checked again.
    if (CheckPrefsLayout(db_, problem) != SQLITE_OK)
        return fail("cannot read the schema: " + DescribeError(db_));
    if (!problem.empty()) return fail(problem);
    if (sqlite3_prepare_v2(db_, kPrefsUpsert, -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, kPrefsSelectOne, -1, &selectOne_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, kPrefsDeleteAll, -1, &deleteAll_, nullptr) != SQLITE_OK)
        return fail("cannot prepare statements: " + DescribeError(db_));
    if (mode != "wal")
        Log::Warning("prefs: '" + path_.string() + "' cannot use WAL journaling; using '" + mode +
                     "' instead");
    return true;
}

// Switching a file to WAL needs it to itself, and SQLite gives up on that at once rather than
// calling the busy handler: two games starting together on a new file would both meet that.
bool SqlitePrefsConnection::SetWalJournal(std::string& mode) {
    const auto deadline = Clock::now() + busyTimeout_;
    for (;;) {
        std::vector<std::string> rows;
        const int rc = Query(db_, "PRAGMA journal_mode=WAL", &rows);
        if (rc == SQLITE_OK) {
            mode = rows.empty() ? std::string("?") : rows.front();
            return true;
        }
        const auto now = Clock::now();
        // Extended codes carry the primary code in the low byte: SQLITE_BUSY_RECOVERY is 261, and
        // 261 & 0xff is 5, SQLITE_BUSY.
        if ((rc & 0xff) != SQLITE_BUSY || now >= deadline || GivenUp(now)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool SqlitePrefsConnection::Write(const PrefsBatch& batch, std::string& error) {
    auto fail = [&](std::string what) {
        error = std::move(what);
        // Some errors, such as a full disk, can make SQLite roll back by itself; autocommit is
        // then on again and there is nothing left to undo.
        if (!sqlite3_get_autocommit(db_)) Query(db_, "ROLLBACK");
        return false;
    };
    // IMMEDIATE takes the write lock now, so waiting for another writer happens before a row is
    // touched.
    if (Query(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return fail(DescribeError(db_));
    // The delete goes first, so the batch's own values survive it.
    if (batch.deleteAll) {
        const int rc = sqlite3_step(deleteAll_);
        sqlite3_reset(deleteAll_);
        if (rc != SQLITE_DONE) return fail(DescribeError(db_));
    }
    for (const auto& [key, value] : batch.values)
        if (!WriteRow(key, value)) return fail(DescribeError(db_));
    for (const auto& [key, value] : batch.values)
        if (!ReadsBack(key, value)) return fail("a saved value did not read back as written");
    if (Query(db_, "COMMIT") != SQLITE_OK) return fail(DescribeError(db_));
    return true;
}

bool SqlitePrefsConnection::WriteRow(const std::string& key, const PrefValue& value) {
    // SQLITE_STATIC means SQLite keeps the pointers without copying, so key and value must outlive
    // the step; the bindings are cleared before returning.
    sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // Each type has its own parameter and the other two stay NULL: an int 7 binds "int" to
            // 2 and 7 to 3, leaving 4 and 5 unbound.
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
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return rc == SQLITE_DONE;
}

bool SqlitePrefsConnection::ReadsBack(const std::string& key, const PrefValue& value) {
    sqlite3_bind_text64(selectOne_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    std::optional<PrefValue> stored;
    // Decoded before the reset, which ends the row's column data.
    if (sqlite3_step(selectOne_) == SQLITE_ROW) stored = DecodePrefValue(selectOne_, 0);
    sqlite3_reset(selectOne_);
    sqlite3_clear_bindings(selectOne_);
    return stored && SamePrefValue(*stored, value);
}

void SqlitePrefsConnection::Close() {
    // Statements go before the handle, since sqlite3_close refuses while one is left. Finalizing
    // null does nothing, so a half-finished Open can be closed too.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(selectOne_);
    sqlite3_finalize(deleteAll_);
    upsert_ = selectOne_ = deleteAll_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

}  // namespace strike
