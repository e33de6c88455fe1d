#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "server/Database.h"

namespace server {

// "sqlite:PATH" opens the embedded engine (with `connections` readers), "postgresql://…" (or
// "postgres://…") a pool of `connections` PostgreSQL connections. Throws DatabaseError for anything else.
std::unique_ptr<Database> OpenDatabase(const std::string& url, std::size_t connections);

}  // namespace server
