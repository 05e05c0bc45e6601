#include "history/core/history_store.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "history/core/history_schema.h"
#include "history/core/run_lock.h"
#include "history/core/sqlite_connection.h"

namespace semitest {
namespace {

// Waits for another program's write while opening or listing, never inside
// a measurement's wait (the run writer uses its own short timeout).
constexpr int kOpenBusyTimeoutMs = 2000;

constexpr const char* kRunColumns =
    "id, kind, started_at, ended_at, status, message, instrument, ch1_range, ch2_range, "
    "wait_time, program_version, label, note, line_count, point_count";

RunRecord RecordFromRow(const SqliteStatement& row) {
  RunRecord record;
  record.id = row.Integer(0);
  record.kind = row.Text(1);
  record.startedAt = row.Text(2);
  record.endedAt = row.Text(3);
  record.status = RunStatusFromWord(row.Text(4)).value_or(RunStatus::Failed);
  record.message = row.Text(5);
  record.instrument = row.Text(6);
  record.ch1Range = static_cast<int>(row.Integer(7));
  record.ch2Range = static_cast<int>(row.Integer(8));
  record.waitTime = static_cast<int>(row.Integer(9));
  record.programVersion = row.Text(10);
  record.label = row.Text(11);
  record.note = row.Text(12);
  record.lineCount = row.Integer(13);
  record.pointCount = row.Integer(14);
  return record;
}

// " WHERE ..." for `filter`, its parameters bound by BindFilter in the same order.
std::string FilterClause(const RunFilter& filter) {
  std::string where;
  const auto add = [&](const char* condition) {
    where += where.empty() ? " WHERE " : " AND ";
    where += condition;
  };
  if (!filter.kind.empty()) add("kind = ?");
  if (!filter.since.empty()) add("started_at >= ?");
  if (!filter.until.empty()) add("started_at < ?");
  if (!filter.labelContains.empty()) add("instr(lower(label), lower(?)) > 0");
  if (filter.status) add("status = ?");
  for (const ValueCondition& condition : filter.values) {
    using enum ValueCondition::Comparison;
    const char* test = "value >= ? AND value < ?";
    switch (condition.comparison) {
      case Less:
        test = "value < ?";
        break;
      case LessOrEqual:
        test = "value <= ?";
        break;
      case Greater:
        test = "value > ?";
        break;
      case GreaterOrEqual:
        test = "value >= ?";
        break;
      case Equal:
        break;
    }
    where += where.empty() ? " WHERE " : " AND ";
    where +=
        std::string("EXISTS (SELECT 1 FROM run_values WHERE run_id = runs.id AND name = ? AND ") +
        test + ")";
  }
  return where;
}

int BindFilter(SqliteStatement& statement, const RunFilter& filter) {
  int index = 1;
  if (!filter.kind.empty()) statement.Bind(index++, filter.kind);
  if (!filter.since.empty()) statement.Bind(index++, filter.since);
  if (!filter.until.empty()) statement.Bind(index++, filter.until);
  if (!filter.labelContains.empty()) statement.Bind(index++, filter.labelContains);
  if (filter.status) statement.Bind(index++, RunStatusWord(*filter.status));
  for (const ValueCondition& condition : filter.values) {
    statement.Bind(index++, condition.name);
    if (condition.comparison == ValueCondition::Comparison::Equal) {
      statement.BindReal(index++, condition.number - condition.halfStep);
      statement.BindReal(index++, condition.number + condition.halfStep);
    } else {
      statement.BindReal(index++, condition.number);
    }
  }
  return index;
}

std::string OrderClause(const RunFilter& filter) {
  // The value's name is bound twice, after the filter's parameters.
  if (!filter.sortValue.empty()) {
    const std::string value = "(SELECT value FROM run_values WHERE run_id = runs.id AND name = ?)";
    return " ORDER BY " + value + " IS NULL, " + value + (filter.descending ? " DESC" : " ASC") +
           ", started_at DESC, id DESC";
  }
  const char* column = "started_at";
  switch (filter.sortKey) {
    case RunFilter::SortKey::Started:
      column = "started_at";
      break;
    case RunFilter::SortKey::Id:
      column = "id";
      break;
    case RunFilter::SortKey::Kind:
      column = "kind";
      break;
    case RunFilter::SortKey::Label:
      column = "label";
      break;
    case RunFilter::SortKey::Status:
      column = "status";
      break;
    case RunFilter::SortKey::Points:
      column = "point_count";
      break;
  }
  return std::string(" ORDER BY ") + column + (filter.descending ? " DESC" : " ASC") +
         ", started_at DESC, id DESC";
}

std::string AsideSuffix() {
  std::string time = CurrentHistoryTime();  // 2026-12-13T07:52:57.123Z
  std::string compact;
  for (char c : time)
    if (c != '-' && c != ':' && c != '.') compact += c;
  return ".damaged-" + compact;
}

// Moves the database and its journal files aside; returns the new name.
std::string MoveAside(const std::string& path) {
  const std::string suffix = AsideSuffix();
  std::filesystem::rename(path, path + suffix);
  for (const char* journal : {"-wal", "-shm"}) {
    std::error_code ignored;
    if (std::filesystem::exists(path + journal, ignored))
      std::filesystem::rename(path + journal, path + suffix + journal, ignored);
  }
  return path + suffix;
}

std::unique_ptr<SqliteConnection> OpenDatabase(const std::string& path) {
  auto db = std::make_unique<SqliteConnection>(path);
  db->SetBusyTimeout(kOpenBusyTimeoutMs);
  db->Execute("PRAGMA journal_mode=WAL");
  db->Execute("PRAGMA synchronous=NORMAL");
  MigrateHistory(*db);
  return db;
}

bool Damaged(const SqliteError& error) {
  return error.Code() == SQLITE_NOTADB || error.Code() == SQLITE_CORRUPT;
}

}  // namespace

HistoryStore::HistoryStore(std::string path, std::unique_ptr<SqliteConnection> db)
    : path_(std::move(path)), db_(std::move(db)) {}

HistoryStore::~HistoryStore() = default;

HistoryStore::Opened HistoryStore::Open(const std::string& path) {
  Opened opened;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code folderError;
  if (!folder.empty()) std::filesystem::create_directories(folder, folderError);
  try {
    try {
      opened.store.reset(new HistoryStore(path, OpenDatabase(path)));
    } catch (const SqliteError& e) {
      if (!Damaged(e)) throw;
      const std::string aside = MoveAside(path);
      opened.notice = "the history database " + path + " was damaged (" + e.what() +
                      "); it was moved to " + aside + " and a new one started";
      opened.store.reset(new HistoryStore(path, OpenDatabase(path)));
    }
  } catch (const std::exception& e) {
    opened.store.reset();
    opened.error = "cannot open the history database " + path + ": " + e.what();
  }
  return opened;
}

std::vector<std::int64_t> HistoryStore::MarkInterruptedRuns() {
  std::vector<std::int64_t> running;
  {
    SqliteStatement query(*db_, "SELECT id FROM runs WHERE status = 'running'");
    while (query.Step()) running.push_back(query.Integer(0));
  }
  std::vector<std::int64_t> marked;
  for (const std::int64_t id : running) {
    RunLock lock;
    if (!lock.AcquireIfAbandoned(path_, id)) continue;
    SqliteStatement update(*db_,
                           "UPDATE runs SET status = 'interrupted', ended_at = "
                           "CASE WHEN updated_at = '' THEN started_at ELSE updated_at END "
                           "WHERE id = ? AND status = 'running'");
    update.Bind(1, id).Run();
    if (sqlite3_changes(db_->Handle()) == 0) continue;
    marked.push_back(id);
    if (const std::optional<RunRecord> run = Find(id))
      RecordValues(id, ListingContext{run->ch1Range, run->ch2Range});
  }
  return marked;
}

std::vector<RunRecord> HistoryStore::List(const RunFilter& filter) {
  std::string sql = std::string("SELECT ") + kRunColumns + " FROM runs" + FilterClause(filter) +
                    OrderClause(filter) + " LIMIT ? OFFSET ?";
  SqliteStatement query(*db_, sql);
  int index = BindFilter(query, filter);
  if (!filter.sortValue.empty()) {
    query.Bind(index++, filter.sortValue);
    query.Bind(index++, filter.sortValue);
  }
  query.Bind(index, static_cast<std::int64_t>(filter.limit));
  query.Bind(index + 1, static_cast<std::int64_t>(filter.offset));
  std::vector<RunRecord> records;
  while (query.Step()) records.push_back(RecordFromRow(query));
  return records;
}

std::int64_t HistoryStore::Count(const RunFilter& filter) {
  SqliteStatement query(*db_, "SELECT COUNT(*) FROM runs" + FilterClause(filter));
  BindFilter(query, filter);
  return query.Step() ? query.Integer(0) : 0;
}

std::optional<RunRecord> HistoryStore::Find(std::int64_t id) {
  SqliteStatement query(*db_, std::string("SELECT ") + kRunColumns + " FROM runs WHERE id = ?");
  query.Bind(1, id);
  if (!query.Step()) return std::nullopt;
  RunRecord record = RecordFromRow(query);
  SqliteStatement settings(
      *db_, "SELECT name, value FROM run_settings WHERE run_id = ? ORDER BY position");
  settings.Bind(1, id);
  while (settings.Step()) record.settings.emplace_back(settings.Text(0), settings.Text(1));
  return record;
}

std::vector<std::string> HistoryStore::Lines(std::int64_t id) {
  SqliteStatement query(*db_, "SELECT text FROM run_lines WHERE run_id = ? ORDER BY position");
  query.Bind(1, id);
  std::vector<std::string> lines;
  while (query.Step()) lines.push_back(query.Text(0));
  return lines;
}

std::vector<RunValue> HistoryStore::Values(std::int64_t id) {
  return ReadRunValues(*db_, id);
}

std::vector<RunValue> HistoryStore::RecordValues(std::int64_t id, const ListingContext& context) {
  const std::vector<RunValue> values = ExtractRunValues(Lines(id), context);
  SqliteTransaction transaction(*db_);
  ReplaceRunValues(*db_, id, values);
  transaction.Commit();
  return values;
}

std::vector<std::string> HistoryStore::ValueNames() {
  SqliteStatement query(*db_,
                        "SELECT name FROM run_values GROUP BY name ORDER BY MIN(position), name");
  std::vector<std::string> names;
  while (query.Step()) names.push_back(query.Text(0));
  return names;
}

bool HistoryStore::Delete(std::int64_t id) {
  SqliteTransaction transaction(*db_);
  for (const char* sql :
       {"DELETE FROM run_values WHERE run_id = ?", "DELETE FROM run_lines WHERE run_id = ?",
        "DELETE FROM run_settings WHERE run_id = ?", "DELETE FROM runs WHERE id = ?"}) {
    SqliteStatement statement(*db_, sql);
    statement.Bind(1, id).Run();
  }
  const bool deleted = sqlite3_changes(db_->Handle()) > 0;
  transaction.Commit();
  return deleted;
}

bool HistoryStore::SetLabelAndNote(std::int64_t id, const std::string& label,
                                   const std::string& note) {
  SqliteStatement update(*db_, "UPDATE runs SET label = ?, note = ? WHERE id = ?");
  update.Bind(1, label).Bind(2, note).Bind(3, id).Run();
  return sqlite3_changes(db_->Handle()) > 0;
}

std::int64_t HistoryStore::Insert(const RunRecord& record, const std::vector<std::string>& lines,
                                  const std::function<void(std::int64_t)>& beforeCommit) {
  SqliteTransaction transaction(*db_);
  SqliteStatement run(*db_,
                      "INSERT INTO runs(kind, started_at, ended_at, updated_at, status, message, "
                      "instrument, ch1_range, ch2_range, wait_time, program_version, label, note) "
                      "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  run.Bind(1, record.kind)
      .Bind(2, record.startedAt)
      .Bind(3, record.endedAt)
      .Bind(4, record.endedAt)
      .Bind(5, RunStatusWord(record.status))
      .Bind(6, record.message)
      .Bind(7, record.instrument)
      .Bind(8, std::int64_t{record.ch1Range})
      .Bind(9, std::int64_t{record.ch2Range})
      .Bind(10, std::int64_t{record.waitTime})
      .Bind(11, record.programVersion)
      .Bind(12, record.label)
      .Bind(13, record.note)
      .Run();
  const std::int64_t id = db_->LastInsertId();
  SqliteStatement setting(
      *db_, "INSERT INTO run_settings(run_id, position, name, value) VALUES(?, ?, ?, ?)");
  std::int64_t position = 0;
  for (const auto& [name, value] : record.settings)
    setting.Bind(1, id).Bind(2, position++).Bind(3, name).Bind(4, value).Run();
  AppendRunLines(*db_, id, 0, lines);
  if (beforeCommit) beforeCommit(id);
  transaction.Commit();
  return id;
}

void AppendRunLines(SqliteConnection& db, std::int64_t id, std::int64_t firstPosition,
                    const std::vector<std::string>& lines) {
  SqliteStatement insert(db, "INSERT INTO run_lines(run_id, position, text) VALUES(?, ?, ?)");
  std::int64_t position = firstPosition;
  std::int64_t points = 0;
  for (const std::string& line : lines) {
    insert.Bind(1, id).Bind(2, position++).Bind(3, line).Run();
    if (IsDataLine(line)) ++points;
  }
  SqliteStatement update(db,
                         "UPDATE runs SET line_count = ?, point_count = point_count + ?, "
                         "updated_at = ? WHERE id = ?");
  update.Bind(1, position).Bind(2, points).Bind(3, CurrentHistoryTime()).Bind(4, id).Run();
}

std::string DefaultHistoryPath() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && *dataHome == '/')
    return std::string(dataHome) + "/semitest/history.sqlite";
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return "";
  return std::string(home) + "/.local/share/semitest/history.sqlite";
}

}  // namespace semitest
