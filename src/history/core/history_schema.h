#pragma once

namespace semitest {

class SqliteConnection;

// The schema this program writes. Version 1 is the first one shipped;
// version 2 adds the extracted values.
inline constexpr int kHistorySchemaVersion = 2;

// Brings the database to kHistorySchemaVersion: creates the tables in an
// empty file and applies every migration from the version it holds. Throws
// SqliteError; std::runtime_error for a database of a newer program.
void MigrateHistory(SqliteConnection& db);

// The version the database says it has; 0 for an empty file.
int HistorySchemaVersion(SqliteConnection& db);

}  // namespace semitest
