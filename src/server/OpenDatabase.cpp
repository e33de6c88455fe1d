/*
 * Picks the database engine by the prefix of the address and returns it, with its first
 * connections already opened, behind the common Database interface.
 */
#include "server/OpenDatabase.h"

#include "server/PostgresDatabase.h"
#include "server/SqliteDatabase.h"

namespace server {

std::unique_ptr<Database> OpenDatabase(const std::string& url, std::size_t connections) {
  constexpr std::string_view sqlite = "sqlite:";
  // SQLite gets the bare path: "sqlite:x.db" opens x.db.
  if (url.starts_with(sqlite)) return std::make_unique<SqliteDatabase>(url.substr(sqlite.size()), connections);
  if (url.starts_with("postgresql://") || url.starts_with("postgres://")) {
    // The address goes on whole, since libpq parses it itself.
    return std::make_unique<PostgresDatabase>(url, connections);
  }
  // The address may hold a password: never repeat it.
  throw DatabaseError("--database must start with sqlite: or postgresql://");
}

}  // namespace server
