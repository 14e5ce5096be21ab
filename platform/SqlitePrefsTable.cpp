#include "platform/SqlitePrefsTable.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace strike {
namespace {

// real_value is declared without a type on purpose: REAL affinity writes whole-valued reals to
// disk as integers, which turns -0.0 into 0.0. Without affinity the double is kept bit for bit.
constexpr const char* kDefinition =
    "prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " int_value INTEGER,"
    " real_value,"
    " text_value TEXT"
    ") WITHOUT ROWID";

// SQLite keeps a table's statement as it was written, minus IF NOT EXISTS. Comparing it whole
// catches what a look at column names would miss: other types, collations or constraints.
const std::string kStoredDefinition = std::string("CREATE TABLE ") + kDefinition;

}  // namespace

const std::string kPrefsCreateTable = std::string("CREATE TABLE IF NOT EXISTS ") + kDefinition;

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string DescribeError(sqlite3* db) {
    std::string text = sqlite3_errmsg(db);
    // The system's error is kept from the last call that failed in the system, so it only
    // belongs to failures of that kind.
    const int primary = sqlite3_extended_errcode(db) & 0xff;
    const bool fromSystem =
        primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_FULL;
    if (const int error = sqlite3_system_errno(db); fromSystem && error != 0) {
        text += " (";
        text += std::strerror(error);
        text += ')';
    }
    return text;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (!text) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

int Query(sqlite3* db, const char* sql, std::vector<std::string>* rows) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        if (rows) rows->push_back(ColumnText(stmt, 0));
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int CheckPrefsLayout(sqlite3* db, std::string& problem) {
    problem.clear();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_master", -1,
                                &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while (problem.empty() && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const std::string type = ColumnText(stmt, 0);
        const std::string name = ColumnText(stmt, 1);
        if (name == "prefs") {
            if (type != "table" || ColumnText(stmt, 3) != kStoredDefinition)
                problem = "table 'prefs' has an unexpected layout";
        } else if (!name.starts_with("sqlite_")) {
            // On our table, a trigger could delete or change what is written and an index could
            // refuse it. Anywhere else, the path points at somebody else's database, and adding
            // ours to it would hide the mistake.
            problem = "unexpected " + type + " '" + name + "'";
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Built in place: moving a finished variant into the optional makes GCC 12 warn about its
// string member.
std::optional<PrefValue> DecodePrefValue(sqlite3_stmt* stmt, int first) {
    const std::string type = ColumnText(stmt, first);
    if (type == "int" && sqlite3_column_type(stmt, first + 1) == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, first + 1);
        if (v >= INT32_MIN && v <= INT32_MAX)
            return std::make_optional<PrefValue>(static_cast<std::int32_t>(v));
    } else if (type == "float") {
        const int stored = sqlite3_column_type(stmt, first + 2);
        if (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)
            return std::make_optional<PrefValue>(
                static_cast<float>(sqlite3_column_double(stmt, first + 2)));
    } else if (type == "string" && sqlite3_column_type(stmt, first + 3) == SQLITE_TEXT) {
        return std::make_optional<PrefValue>(ColumnText(stmt, first + 3));
    }
    return std::nullopt;
}

int LoadPrefsRows(sqlite3* db, PrefsRows& rows) {
    std::vector<std::string> found;
    int rc =
        Query(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", &found);
    if (rc != SQLITE_OK || found.empty()) return rc;
    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, type, int_value, real_value, text_value FROM prefs",
                            -1, &select, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        if (auto value = DecodePrefValue(select, 1))
            Assign(rows.values, ColumnText(select, 0), *value);
        else
            ++rows.unreadable;
    }
    sqlite3_finalize(select);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool SamePrefValue(const PrefValue& a, const PrefValue& b) {
    const float* fa = std::get_if<float>(&a);
    const float* fb = std::get_if<float>(&b);
    if (fa && fb) return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(*fb);
    return a == b;
}

std::size_t MaxPrefRowBytes() {
    static const std::size_t limit = [] {
        sqlite3* db = nullptr;
        sqlite3_open(":memory:", &db);
        const int length = sqlite3_limit(db, SQLITE_LIMIT_LENGTH, -1);
        sqlite3_close(db);
        return static_cast<std::size_t>(length);
    }();
    return limit;
}

}  // namespace strike
