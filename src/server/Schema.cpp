#include "server/Schema.h"

#include <string>
#include <vector>

namespace server {
namespace {

// Step n brings the schema from version n to n + 1. Steps are only ever appended.
// Times are milliseconds since 1970 (UTC); a week is its ISO key ("2026-W52").
const std::vector<std::vector<const char*>> steps = {
    {
        "CREATE TABLE users (member_id TEXT PRIMARY KEY, app_name TEXT NOT NULL, user_name TEXT NOT NULL,"
        " os TEXT NOT NULL, device_id TEXT NOT NULL, device_name TEXT NOT NULL, time_zone TEXT NOT NULL,"
        " country TEXT NOT NULL, created_at BIGINT NOT NULL)",
        "CREATE TABLE best_scores (app_name TEXT NOT NULL, member_id TEXT NOT NULL REFERENCES users (member_id),"
        " score BIGINT NOT NULL, reached_at BIGINT NOT NULL, PRIMARY KEY (app_name, member_id))",
        "CREATE INDEX best_scores_rank ON best_scores (app_name, score DESC, reached_at)",
        "CREATE TABLE weekly_scores (app_name TEXT NOT NULL, week TEXT NOT NULL,"
        " member_id TEXT NOT NULL REFERENCES users (member_id), score BIGINT NOT NULL, reached_at BIGINT NOT NULL,"
        " PRIMARY KEY (app_name, week, member_id))",
        "CREATE INDEX weekly_scores_rank ON weekly_scores (app_name, week, score DESC, reached_at)",
        "CREATE INDEX users_country ON users (app_name, country)",
    },
    // The player's country is copied next to each score, so a country's list reads its own index in
    // rank order instead of walking the world's list and dropping other players (a country with
    // few or no players would otherwise read every row).
    {
        "ALTER TABLE best_scores ADD COLUMN country TEXT NOT NULL DEFAULT ''",
        "UPDATE best_scores SET country = (SELECT u.country FROM users u WHERE u.member_id = best_scores.member_id)",
        "ALTER TABLE weekly_scores ADD COLUMN country TEXT NOT NULL DEFAULT ''",
        "UPDATE weekly_scores SET country = (SELECT u.country FROM users u WHERE u.member_id = "
        "weekly_scores.member_id)",
        "CREATE INDEX best_scores_country_rank ON best_scores (app_name, country, score DESC, reached_at)",
        "CREATE INDEX weekly_scores_country_rank ON weekly_scores (app_name, week, country, score DESC, reached_at)",
    },
    // Whether the stored score's game record was played again to it from a seed this server issued;
    // scores from before were not.
    {
        "ALTER TABLE best_scores ADD COLUMN verified BIGINT NOT NULL DEFAULT 0",
        "ALTER TABLE weekly_scores ADD COLUMN verified BIGINT NOT NULL DEFAULT 0",
    }};

}  // namespace

// The version is the number of steps, so appending a step raises it by itself.
std::int64_t Schema::Version() { return static_cast<std::int64_t>(steps.size()); }

std::int64_t Schema::Migrate(Database& database, std::int64_t upTo) {
  std::int64_t reached = 0;
  database.ExclusiveTransaction([&](SqlSession& sql) {
    sql.Query("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
    SqlRows rows = sql.Query("SELECT version FROM schema_version");
    if (rows.empty()) {
      sql.Query("INSERT INTO schema_version (version) VALUES (0)");
      rows = sql.Query("SELECT version FROM schema_version");
    }
    std::int64_t version = std::stoll(rows.at(0).at(0));
    if (version > Version()) {
      throw DatabaseError("the database has schema version " + std::to_string(version) + ", newer than this server's " +
                          std::to_string(Version()));
    }
    for (; version < upTo; ++version) {
      for (const char* statement : steps[static_cast<std::size_t>(version)]) sql.Query(statement);
    }
    sql.Query("UPDATE schema_version SET version = $1", {version});
    reached = version;
  });
  return reached;
}

}  // namespace server
