/*
 * Wraps the SQLite C API so that a failed open, prepare, bind or step becomes a SqliteError
 * carrying the result code and the system errno. A SqliteDatabase owns the connection, a
 * SqliteStatement holds one compiled statement on it, and a StatementUse binds, steps and reads
 * that statement, then resets it. Statements keep a reference to their database, so they must be
 * destroyed before it. Column reads are meaningful only after Step has returned true.
 */
#include "engine/storage/SqliteDatabase.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace engine {

bool SqliteError::IsTransient() const {
    // Extended codes keep the primary code in the low byte: SQLITE_IOERR_NOMEM is 3082, and 3082 &
    // 0xff is 10, SQLITE_IOERR. It therefore lands in the I/O branch, which has to compare the
    // full code.
    switch (mCode & 0xff) {
        case SQLITE_FULL:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT:
            return true;
        case SQLITE_IOERR:
            // A write beyond `ulimit -f` or the quota fails as a plain I/O error.
            return mCode == SQLITE_IOERR_NOMEM || mSystemErrno == ENOSPC || mSystemErrno == EFBIG ||
                   mSystemErrno == EDQUOT || mSystemErrno == ENOMEM;
        default:
            return false;
    }
}

SqliteDatabase::SqliteDatabase(const std::string& path) {
    // Extended codes tell a full disk from a read-only file in the messages we raise.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    // Successful calls may leave errno as it was, so an old value would otherwise pass for the
    // cause of this failure.
    errno = 0;
    const int rc = sqlite3_open_v2(path.c_str(), &mDb, flags, nullptr);
    const int callErrno = errno;
    if (mDb) sqlite3_extended_result_codes(mDb, 1);
    if (rc != SQLITE_OK) {
        // A failed open usually still hands back a connection. Its message is copied before the
        // close frees it, and the close happens here because a throwing constructor never runs the
        // destructor.
        const std::string message = mDb ? sqlite3_errmsg(mDb) : sqlite3_errstr(rc);
        const int recorded = mDb ? sqlite3_system_errno(mDb) : 0;
        sqlite3_close(mDb);
        mDb = nullptr;
        throw SqliteError(rc, recorded ? recorded : callErrno,
                          fmt::format("cannot open '{}': {}", path, message));
    }
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close(mDb);
}

void SqliteDatabase::Exec(const char* sql) {
    errno = 0;
    const int rc = sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail(rc, sql, errno);
}

std::string SqliteDatabase::QueryText(const char* sql) {
    SqliteStatement statement(*this, sql);
    StatementUse use(statement);
    return use.Step() ? use.ColumnText(0) : std::string();
}

void SqliteDatabase::Fail(int code, std::string_view what, int callErrno) const {
    const std::string_view message = sqlite3_errmsg(mDb);
    const std::string_view meaning = sqlite3_errstr(code);
    // SQLite's own errno wins when it has one; the caller's value is only the fallback.
    const int recorded = sqlite3_system_errno(mDb);
    const int systemErrno = recorded ? recorded : callErrno;
    std::string text = message == meaning ? fmt::format("{}: {}", what, message)
                                          : fmt::format("{}: {} ({})", what, message, meaning);
    // "disk I/O error" alone does not tell a full disk from a file-size limit or a failing disk.
    if (systemErrno != 0 &&
        ((code & 0xff) == SQLITE_IOERR || (code & 0xff) == SQLITE_FULL || (code & 0xff) == SQLITE_CANTOPEN)) {
        text += fmt::format(": {}", std::strerror(systemErrno));
    }
    throw SqliteError(code, systemErrno, text);
}

SqliteStatement::SqliteStatement(SqliteDatabase& db, const char* sql) : mDb(db) {
    const int rc = sqlite3_prepare_v3(db.Handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &mStmt, nullptr);
    if (rc != SQLITE_OK) db.Fail(rc, sql);
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(mStmt);
}

StatementUse::~StatementUse() {
    // The reset repeats the last step's error code, which Step has already thrown, so it is
    // ignored here. Bindings survive a reset and are cleared separately, so a parameter left
    // unbound next time reads as NULL.
    sqlite3_reset(mStatement.mStmt);
    sqlite3_clear_bindings(mStatement.mStmt);
}

StatementUse& StatementUse::BindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT: the caller's buffer may go away before the step.
    // A null pointer would bind SQL NULL; an empty string must stay an empty string.
    const char* data = text.data() ? text.data() : "";
    const int rc =
        sqlite3_bind_text64(mStatement.mStmt, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK) mStatement.mDb.Fail(rc, "bind");
    return *this;
}

StatementUse& StatementUse::BindInt(int index, std::int64_t value) {
    const int rc = sqlite3_bind_int64(mStatement.mStmt, index, value);
    if (rc != SQLITE_OK) mStatement.mDb.Fail(rc, "bind");
    return *this;
}

StatementUse& StatementUse::BindDouble(int index, double value) {
    const int rc = sqlite3_bind_double(mStatement.mStmt, index, value);
    if (rc != SQLITE_OK) mStatement.mDb.Fail(rc, "bind");
    return *this;
}

bool StatementUse::Step() {
    errno = 0;
    const int rc = sqlite3_step(mStatement.mStmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    mStatement.mDb.Fail(rc, sqlite3_sql(mStatement.mStmt), errno);
}

std::int64_t StatementUse::ColumnInt(int index) const {
    return sqlite3_column_int64(mStatement.mStmt, index);
}

double StatementUse::ColumnDouble(int index) const {
    return sqlite3_column_double(mStatement.mStmt, index);
}

bool StatementUse::ColumnIsNull(int index) const {
    return sqlite3_column_type(mStatement.mStmt, index) == SQLITE_NULL;
}

std::string StatementUse::ColumnText(int index) const {
    // The byte count, not a terminator, sets the length, so embedded zero bytes survive. SQL NULL
    // gives a null pointer and reads as an empty string.
    const auto* text = static_cast<const char*>(sqlite3_column_blob(mStatement.mStmt, index));
    const int size = sqlite3_column_bytes(mStatement.mStmt, index);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

}  // namespace engine
