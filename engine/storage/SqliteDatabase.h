#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/storage/KeyValueStorage.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// A failed SQLite call; `Code()` is SQLite's extended result code, `SystemErrno()` the errno of
/// the failed system call behind it (0 when there was none).
class SqliteError : public StorageError {
public:
    SqliteError(int code, int systemErrno, const std::string& message)
        : StorageError(message), mCode(code), mSystemErrno(systemErrno) {}
    int Code() const { return mCode; }
    int SystemErrno() const { return mSystemErrno; }
    /// Whether the failure says something about the moment rather than about the file: a full disk
    /// or file-size limit, another connection's lock, no memory. A later try may succeed, and the
    /// file must not be judged by it.
    bool IsTransient() const;

private:
    int mCode;
    int mSystemErrno;
};

/// One open SQLite connection, closed with the object. Not for use from more than one thread.
class SqliteDatabase {
public:
    /// Opens the file read-write, creating it when missing; ":memory:" gives a private in-memory
    /// database. Throws SqliteError when the file cannot be opened.
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    sqlite3* Handle() const { return mDb; }
    /// Runs SQL that returns no rows the caller needs; throws SqliteError.
    void Exec(const char* sql);
    /// Runs SQL whose first row's first column is text (PRAGMAs answer this way); "" for no row.
    std::string QueryText(const char* sql);
    /// Throws SqliteError for `code` with the connection's message, prefixed by `what`. `callErrno`
    /// is errno right after the failed call: SQLite's own record of it is often lost by then.
    [[noreturn]] void Fail(int code, std::string_view what, int callErrno = 0) const;

private:
    sqlite3* mDb = nullptr;
};

/// A prepared statement, compiled once and reused; each use goes through a StatementUse.
class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

private:
    friend class StatementUse;
    SqliteDatabase& mDb;
    sqlite3_stmt* mStmt = nullptr;
};

/// One execution of a cached statement: binds, steps, reads columns, and resets the statement when
/// it goes out of scope so that the next use starts clean and no read transaction stays open.
class StatementUse {
public:
    explicit StatementUse(SqliteStatement& statement) : mStatement(statement) {}
    ~StatementUse();
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    StatementUse& BindText(int index, std::string_view text);
    StatementUse& BindInt(int index, std::int64_t value);
    StatementUse& BindDouble(int index, double value);
    /// True when a row is ready, false when the statement is done; throws SqliteError otherwise.
    bool Step();

    std::int64_t ColumnInt(int index) const;
    double ColumnDouble(int index) const;
    bool ColumnIsNull(int index) const;
    std::string ColumnText(int index) const;

private:
    SqliteStatement& mStatement;
};

}  // namespace engine
