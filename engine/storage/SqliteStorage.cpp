#include "engine/storage/SqliteStorage.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* LOAD_SQL = "SELECT key, kind, value FROM entries";
// Replacing the whole row is what lets a key change kind: the old value of the other kind goes.
constexpr const char* PUT_SQL = "INSERT OR REPLACE INTO entries(key, kind, value) VALUES(?1, ?2, ?3)";
constexpr const char* DELETE_SQL = "DELETE FROM entries WHERE key = ?1";
constexpr const char* DELETE_ALL_SQL = "DELETE FROM entries";

constexpr int BUSY_TIMEOUT_MS = 2000;

enum Kind : std::int64_t { INT_KIND = 0, FLOAT_KIND = 1, STRING_KIND = 2 };

// Values this storage wrote always fit; a foreign or damaged file may hold any number.
int ToInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

float ToFloat(double value) {
    constexpr double LARGEST = std::numeric_limits<float>::max();
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
    if (value > LARGEST) return std::numeric_limits<float>::infinity();
    if (value < -LARGEST) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// One transaction over several statements; rolled back unless committed.
class Transaction {
public:
    explicit Transaction(SqliteDatabase& db) : mDb(db) { mDb.Exec("BEGIN IMMEDIATE"); }
    ~Transaction() {
        // A failed COMMIT may already have rolled back; a second ROLLBACK would only fail.
        if (!sqlite3_get_autocommit(mDb.Handle()))
            sqlite3_exec(mDb.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() { mDb.Exec("COMMIT"); }

private:
    SqliteDatabase& mDb;
};

}  // namespace

SqliteStorage::SqliteStorage(std::unique_ptr<SqliteDatabase> db, bool onDisk)
    : mDb(Ready(std::move(db), onDisk, mValues)),
      mPut(*mDb, PUT_SQL),
      mDelete(*mDb, DELETE_SQL),
      mDeleteAll(*mDb, DELETE_ALL_SQL) {}

std::unique_ptr<SqliteDatabase> SqliteStorage::Ready(std::unique_ptr<SqliteDatabase> db, bool onDisk,
                                                     Values& values) {
    sqlite3_busy_timeout(db->Handle(), BUSY_TIMEOUT_MS);
    if (onDisk) {
        // The first read of the header fails for a file that is no database.
        const std::string check = db->QueryText("PRAGMA quick_check");
        if (check != "ok") throw StorageError(fmt::format("integrity check: {}", check));
        // Known only once the header is read: a file without write permission, or a header whose
        // write version is newer than this SQLite.
        if (sqlite3_db_readonly(db->Handle(), "main") == 1) {
            throw StorageError("it can only be read, not written");
        }
    }
    if (!db->QueryText("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'entries'").empty()) {
        if (sqlite3_exec(db->Handle(), "SELECT key, kind, value FROM entries LIMIT 0", nullptr, nullptr,
                         nullptr) != SQLITE_OK) {
            throw StorageError(
                fmt::format("its entries table has another shape: {}", sqlite3_errmsg(db->Handle())));
        }
        Load(*db, values);
    }
    if (onDisk) {
        const std::string mode = db->QueryText("PRAGMA journal_mode = WAL");
        if (mode != "wal") throw StorageError(fmt::format("it refused WAL mode ({})", mode));
        // Under WAL, NORMAL makes each commit a write(2) into the WAL file without an fsync. The
        // kernel keeps that write when the process is killed, which is the loss the game must
        // survive; only a power cut can drop the newest commits, never corrupt the file, and
        // Save() (a checkpoint, which does sync) narrows that window at pause and quit. FULL
        // would add an fsync to every set, milliseconds on a phone's flash.
        db->Exec("PRAGMA synchronous = NORMAL");
    }
    db->Exec(
        "CREATE TABLE IF NOT EXISTS entries("
        "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID");
    return db;
}

void SqliteStorage::Load(SqliteDatabase& db, Values& values) {
    SqliteStatement load(db, LOAD_SQL);
    StatementUse use(load);
    while (use.Step()) {
        std::string key = use.ColumnText(0);
        switch (use.ColumnInt(1)) {
            case INT_KIND:
                values.insert_or_assign(std::move(key), ToInt(use.ColumnInt(2)));
                break;
            case FLOAT_KIND:
                // SQLite stores a NaN as NULL; the kind column still says a float was written.
                values.insert_or_assign(std::move(key), use.ColumnIsNull(2)
                                                            ? std::numeric_limits<float>::quiet_NaN()
                                                            : ToFloat(use.ColumnDouble(2)));
                break;
            case STRING_KIND:
                values.insert_or_assign(std::move(key), use.ColumnText(2));
                break;
            default:
                break;  // a kind of no version of ours: the key reads as missing
        }
    }
}

bool SqliteStorage::HasKey(std::string_view key) {
    return mValues.find(key) != mValues.end();
}

int SqliteStorage::GetInt(std::string_view key, int defaultValue) {
    const auto it = mValues.find(key);
    const int* value = it == mValues.end() ? nullptr : std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float SqliteStorage::GetFloat(std::string_view key, float defaultValue) {
    const auto it = mValues.find(key);
    const float* value = it == mValues.end() ? nullptr : std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string SqliteStorage::GetString(std::string_view key, std::string_view defaultValue) {
    const auto it = mValues.find(key);
    const std::string* value = it == mValues.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

std::vector<KeyValueStorage::Entry> SqliteStorage::Entries() {
    std::vector<Entry> entries;
    entries.reserve(mValues.size());
    for (const auto& [key, value] : mValues) {
        Entry& entry = entries.emplace_back();
        entry.key = key;
        if (const int* i = std::get_if<int>(&value)) {
            entry.kind = Entry::Kind::Int;
            entry.value = std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            entry.kind = Entry::Kind::Float;
            entry.value = std::isnan(*f) ? "nan" : fmt::format("{}", *f);
        } else {
            entry.kind = Entry::Kind::String;
            entry.value = std::get<std::string>(value);
        }
    }
    return entries;
}

void SqliteStorage::SetInt(std::string_view key, int value) {
    Store(key, value);
}

void SqliteStorage::SetFloat(std::string_view key, float value) {
    Store(key, value);
}

void SqliteStorage::SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
}

void SqliteStorage::DeleteKey(std::string_view key) {
    Forget(key);
}

void SqliteStorage::DeleteAll() {
    mValues.clear();
    mUnsaved.clear();
    mUnsavedDeleteAll = true;
    Flush();
}

void SqliteStorage::Store(std::string_view key, Value value) {
    const auto it = mValues.find(key);
    if (it != mValues.end()) {
        it->second = std::move(value);
    } else {
        mValues.emplace(std::string(key), std::move(value));
    }
    mUnsaved.emplace(key);
    Flush();
}

void SqliteStorage::Forget(std::string_view key) {
    if (const auto it = mValues.find(key); it != mValues.end()) mValues.erase(it);
    // Deleted on disk too: the file may hold the key under a kind this storage did not read.
    mUnsaved.emplace(key);
    Flush();
}

void SqliteStorage::WriteKey(const std::string& key) {
    const auto it = mValues.find(key);
    if (it == mValues.end()) {
        StatementUse use(mDelete);
        use.BindText(1, key);
        use.Step();
        return;
    }
    StatementUse use(mPut);
    use.BindText(1, key).BindInt(2, static_cast<std::int64_t>(it->second.index()));
    if (const int* i = std::get_if<int>(&it->second)) {
        use.BindInt(3, *i);
    } else if (const float* f = std::get_if<float>(&it->second)) {
        use.BindDouble(3, *f);
    } else {
        use.BindText(3, std::get<std::string>(it->second));
    }
    use.Step();
}

bool SqliteStorage::Flush() {
    try {
        if (mUnsaved.size() == 1 && !mUnsavedDeleteAll) {
            // The usual case: one change, one autocommitted statement.
            WriteKey(*mUnsaved.begin());
        } else {
            Transaction transaction(*mDb);
            if (mUnsavedDeleteAll) {
                StatementUse use(mDeleteAll);
                use.Step();
            }
            for (const std::string& key : mUnsaved) WriteKey(key);
            transaction.Commit();
        }
    } catch (const SqliteError& error) {
        if (!mFailing) {
            Log::Error(
                "KeyValueStorage: cannot write to the save ({}); the game goes on with its data in memory "
                "and "
                "writes it with the next change or save",
                error.what());
        }
        mFailing = true;
        return false;
    }
    mUnsaved.clear();
    mUnsavedDeleteAll = false;
    if (mFailing) Log::Info("KeyValueStorage: the save takes writes again; nothing was lost");
    mFailing = false;
    return true;
}

void SqliteStorage::Save() {
    if ((!mUnsaved.empty() || mUnsavedDeleteAll) && !Flush()) return;
    // Copies the WAL into the main file and syncs both; every set was already committed.
    try {
        mDb->Exec("PRAGMA wal_checkpoint(TRUNCATE)");
    } catch (const SqliteError& error) {
        Log::Warning("KeyValueStorage: cannot checkpoint the save ({}); its changes stay in the WAL file",
                     error.what());
    }
}

bool SqliteStorage::HasUnsavedChanges() const {
    return !mUnsaved.empty() || mUnsavedDeleteAll;
}

}  // namespace engine
