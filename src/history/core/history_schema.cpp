#include "history/core/history_schema.h"

#include <stdexcept>
#include <string>

#include "history/core/sqlite_connection.h"

namespace semitest {
namespace {

// Version 1. Lines are kept one row each, in order, exactly as received.
constexpr const char* kVersion1 = R"sql(
CREATE TABLE schema_version(version INTEGER NOT NULL);
CREATE TABLE runs(
  id INTEGER PRIMARY KEY,
  kind TEXT NOT NULL,
  started_at TEXT NOT NULL,
  ended_at TEXT NOT NULL DEFAULT '',
  updated_at TEXT NOT NULL DEFAULT '',
  status TEXT NOT NULL,
  message TEXT NOT NULL DEFAULT '',
  instrument TEXT NOT NULL DEFAULT '',
  ch1_range INTEGER NOT NULL DEFAULT 0,
  ch2_range INTEGER NOT NULL DEFAULT 0,
  wait_time INTEGER NOT NULL DEFAULT 0,
  program_version TEXT NOT NULL DEFAULT '',
  label TEXT NOT NULL DEFAULT '',
  note TEXT NOT NULL DEFAULT '',
  line_count INTEGER NOT NULL DEFAULT 0,
  point_count INTEGER NOT NULL DEFAULT 0);
CREATE INDEX runs_by_start ON runs(started_at, id);
CREATE INDEX runs_by_status ON runs(status);
CREATE TABLE run_settings(
  run_id INTEGER NOT NULL,
  position INTEGER NOT NULL,
  name TEXT NOT NULL,
  value TEXT NOT NULL,
  PRIMARY KEY(run_id, position)) WITHOUT ROWID;
CREATE TABLE run_lines(
  run_id INTEGER NOT NULL,
  position INTEGER NOT NULL,
  text TEXT NOT NULL,
  PRIMARY KEY(run_id, position)) WITHOUT ROWID;
INSERT INTO schema_version(version) VALUES(1);
)sql";

bool HasTable(SqliteConnection& db, const char* name) {
  SqliteStatement query(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?");
  query.Bind(1, std::string_view(name));
  return query.Step();
}

}  // namespace

int HistorySchemaVersion(SqliteConnection& db) {
  if (!HasTable(db, "schema_version")) return 0;
  SqliteStatement query(db, "SELECT MAX(version) FROM schema_version");
  return query.Step() ? static_cast<int>(query.Integer(0)) : 0;
}

void MigrateHistory(SqliteConnection& db) {
  if (HistorySchemaVersion(db) == kHistorySchemaVersion) return;
  SqliteTransaction transaction(db);
  const int version = HistorySchemaVersion(db);  // again, now that the write lock is held
  if (version > kHistorySchemaVersion) {
    throw std::runtime_error("the history database has schema version " + std::to_string(version) +
                             ", newer than this program's " +
                             std::to_string(kHistorySchemaVersion));
  }
  if (version == 0) {
    if (HasTable(db, "runs")) throw std::runtime_error("the file holds another program's tables");
    db.Execute(kVersion1);
  }
  // Later versions: one step per version, each ending with its version row.
  transaction.Commit();
}

}  // namespace semitest
