#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace semitest {

// A failed SQLite call: what() holds SQLite's message, Code() its primary
// result code (SQLITE_BUSY, SQLITE_FULL, SQLITE_NOTADB...).
class SqliteError : public std::runtime_error {
 public:
  SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int Code() const { return code_; }
  bool Busy() const;

 private:
  int code_;
};

// One open database file. Throws SqliteError.
class SqliteConnection {
 public:
  explicit SqliteConnection(const std::string& path);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  void Execute(const std::string& sql);
  void SetBusyTimeout(int milliseconds);
  std::int64_t LastInsertId() const;
  sqlite3* Handle() const { return db_; }
  // The error of a call that returned `code`, with SQLite's message.
  SqliteError Error(int code) const;
  [[noreturn]] void Fail(int code) const;

 private:
  sqlite3* db_ = nullptr;
};

// A prepared statement; parameters are numbered from 1, columns from 0.
class SqliteStatement {
 public:
  SqliteStatement(SqliteConnection& db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  SqliteStatement& Bind(int index, std::int64_t value);
  SqliteStatement& Bind(int index, std::string_view text);
  SqliteStatement& BindReal(int index, double value);
  SqliteStatement& BindNull(int index);
  // true while a row is there to read.
  bool Step();
  // Runs a statement that returns no rows.
  void Run();
  void Reset();

  std::int64_t Integer(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;
  bool IsNull(int column) const;

 private:
  SqliteConnection& db_;
  sqlite3_stmt* statement_ = nullptr;
};

// A transaction rolled back unless committed.
class SqliteTransaction {
 public:
  // `immediate` takes the write lock at once.
  explicit SqliteTransaction(SqliteConnection& db, bool immediate = true);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;
  void Commit();

 private:
  SqliteConnection& db_;
  bool open_ = true;
};

}  // namespace semitest
