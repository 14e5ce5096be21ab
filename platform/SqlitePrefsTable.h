#pragma once
// The one table a preference file holds, how its rows are read, and the small SQLite helpers the
// store's pieces share: the look taken at a file when the store opens, and the connection that
// saves to it.
#include <sqlite3.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/PrefsStore.h"

namespace strike {

extern const std::string kPrefsCreateTable;
inline constexpr const char* kPrefsUpsert =
    "INSERT OR REPLACE INTO prefs (key, type, int_value, real_value, text_value)"
    " VALUES (?1, ?2, ?3, ?4, ?5)";
inline constexpr const char* kPrefsSelectOne =
    "SELECT type, int_value, real_value, text_value FROM prefs WHERE key = ?1";
inline constexpr const char* kPrefsDeleteAll = "DELETE FROM prefs";

// A damaged file, as opposed to one that is only out of reach for now (locked, read-only, on a
// full disk, short of file handles): only damage is a reason to set a file aside.
bool IsDamage(int rc);

// SQLite's message for the last failure on `db`, with the system's reason when there is one.
std::string DescribeError(sqlite3* db);

// Runs one statement to completion, collecting the first column of each row.
int Query(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr);
std::string ColumnText(sqlite3_stmt* stmt, int column);

// Sets `problem` to what is wrong with the file's schema, or clears it when the file holds only
// this code's table exactly as created here, or nothing yet. Returns the SQLite result code of
// reading the schema; `problem` means nothing unless that is SQLITE_OK.
int CheckPrefsLayout(sqlite3* db, std::string& problem);

// The value of a row whose type, int_value, real_value and text_value columns start at `first`;
// nullopt for a row edited into something this code never writes.
std::optional<PrefValue> DecodePrefValue(sqlite3_stmt* stmt, int first);

struct PrefsRows {
    PrefMap values;
    std::size_t unreadable = 0;  // rows skipped by DecodePrefValue
};
// Reads every row of table 'prefs' into `rows`; a file without the table has none.
int LoadPrefsRows(sqlite3* db, PrefsRows& rows);

// Floats compare bit for bit, so -0.0 and 0.0 are told apart.
bool SamePrefValue(const PrefValue& a, const PrefValue& b);

// The longest key plus string value one row can take.
std::size_t MaxPrefRowBytes();

}  // namespace strike
