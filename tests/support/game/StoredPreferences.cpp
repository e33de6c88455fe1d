/*
 * Reads a preferences database over a separate read-only SQLite connection, so the answer is what
 * the database holds, not what a running store remembers. A file that cannot be opened or queried
 * gives no number or an empty map, not an error.
 */
#include "StoredPreferences.h"

#include <sqlite3.h>

std::optional<int> StoredNumber(const std::string& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<int> value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT number FROM preferences WHERE key = ?1", -1, &statement, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int(statement, 0);
    }
    // Finalizing a null statement does nothing, so a failed prepare may come through here. The
    // statement must go first, because sqlite3_close refuses while one is open.
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return value;
}

std::map<std::string, std::string> StoredPreferences(const std::string& file) {
  sqlite3* db = nullptr;
  std::map<std::string, std::string> rows;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, coalesce(number, text) FROM preferences", -1, &statement, nullptr) ==
        SQLITE_OK)
      while (sqlite3_step(statement) == SQLITE_ROW) {
        // NULL when the row has neither number nor text; it is stored as an empty string.
        const auto* value = sqlite3_column_text(statement, 1);
        rows[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
            value ? reinterpret_cast<const char*>(value) : "";
      }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return rows;
}
