#include "engine/storage/SqliteStorage.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <limits>

namespace engine {
namespace {

constexpr const char* SELECT_SQL = "SELECT value FROM entries WHERE key = ?1 AND kind = ?2";
constexpr const char* HAS_SQL = "SELECT 1 FROM entries WHERE key = ?1";
// Replacing the whole row is what lets a key change kind: the old value of the other kind goes.
constexpr const char* PUT_SQL = "INSERT OR REPLACE INTO entries(key, kind, value) VALUES(?1, ?2, ?3)";
constexpr const char* DELETE_SQL = "DELETE FROM entries WHERE key = ?1";
constexpr const char* DELETE_ALL_SQL = "DELETE FROM entries";

constexpr int BUSY_TIMEOUT_MS = 2000;

}  // namespace

SqliteStorage::SqliteStorage(std::unique_ptr<SqliteDatabase> db, bool onDisk)
    : mDb(Ready(std::move(db), onDisk)),
      mGet(*mDb, SELECT_SQL),
      mHas(*mDb, HAS_SQL),
      mPut(*mDb, PUT_SQL),
      mDelete(*mDb, DELETE_SQL),
      mDeleteAll(*mDb, DELETE_ALL_SQL) {}

std::unique_ptr<SqliteDatabase> SqliteStorage::Ready(std::unique_ptr<SqliteDatabase> db, bool onDisk) {
    try {
        sqlite3_busy_timeout(db->Handle(), BUSY_TIMEOUT_MS);
        // Everything up to the switch to WAL only reads, so a file judged unusable is set aside
        // exactly as it was found. The first read of the header fails for a file that is no database.
        if (onDisk) {
            const std::string check = db->QueryText("PRAGMA quick_check");
            if (check != "ok") throw UnusableDatabaseError(fmt::format("integrity check: {}", check));
        }
        if (!db->QueryText("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'entries'")
                 .empty() &&
            sqlite3_exec(db->Handle(), "SELECT key, kind, value FROM entries LIMIT 0", nullptr, nullptr,
                         nullptr) != SQLITE_OK) {
            throw UnusableDatabaseError(
                fmt::format("its entries table has another shape: {}", sqlite3_errmsg(db->Handle())));
        }
        if (onDisk) {
            const std::string mode = db->QueryText("PRAGMA journal_mode = WAL");
            if (mode != "wal") {
                throw StorageError(fmt::format("KeyValueStorage: the database refused WAL mode ({})", mode));
            }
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
    } catch (const SqliteError& error) {
        if (error.IsUnreadableFile()) throw UnusableDatabaseError(error.what());
        throw;
    }
    return db;
}

bool SqliteStorage::HasKey(std::string_view key) {
    StatementUse use(mHas);
    use.BindText(1, key);
    return use.Step();
}

void SqliteStorage::DeleteKey(std::string_view key) {
    StatementUse use(mDelete);
    use.BindText(1, key);
    use.Step();
}

void SqliteStorage::DeleteAll() {
    StatementUse use(mDeleteAll);
    use.Step();
}

int SqliteStorage::GetInt(std::string_view key, int defaultValue) {
    StatementUse use(mGet);
    use.BindText(1, key).BindInt(2, static_cast<std::int64_t>(Kind::Int));
    return use.Step() ? static_cast<int>(use.ColumnInt(0)) : defaultValue;
}

float SqliteStorage::GetFloat(std::string_view key, float defaultValue) {
    StatementUse use(mGet);
    use.BindText(1, key).BindInt(2, static_cast<std::int64_t>(Kind::Float));
    if (!use.Step()) return defaultValue;
    // SQLite stores a NaN as NULL; the kind column still says a float was written.
    if (use.ColumnIsNull(0)) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(use.ColumnDouble(0));
}

std::string SqliteStorage::GetString(std::string_view key, std::string_view defaultValue) {
    StatementUse use(mGet);
    use.BindText(1, key).BindInt(2, static_cast<std::int64_t>(Kind::String));
    return use.Step() ? use.ColumnText(0) : std::string(defaultValue);
}

std::vector<KeyValueStorage::Entry> SqliteStorage::Entries() {
    SqliteStatement all(*mDb, "SELECT key, kind, value FROM entries ORDER BY key");
    StatementUse use(all);
    std::vector<Entry> entries;
    while (use.Step()) {
        Entry entry;
        entry.key = use.ColumnText(0);
        switch (static_cast<Kind>(use.ColumnInt(1))) {
            case Kind::Int:
                entry.kind = Entry::Kind::Int;
                entry.value = std::to_string(use.ColumnInt(2));
                break;
            case Kind::Float:
                entry.kind = Entry::Kind::Float;
                entry.value =
                    use.ColumnIsNull(2) ? "nan" : fmt::format("{}", static_cast<float>(use.ColumnDouble(2)));
                break;
            default:
                entry.kind = Entry::Kind::String;
                entry.value = use.ColumnText(2);
                break;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

template <typename Bind>
void SqliteStorage::Put(std::string_view key, Kind kind, Bind bindValue) {
    StatementUse use(mPut);
    use.BindText(1, key).BindInt(2, static_cast<std::int64_t>(kind));
    bindValue(use);
    try {
        use.Step();
    } catch (const SqliteError& error) {
        throw StorageError(fmt::format("KeyValueStorage: cannot store '{}': {}", key, error.what()));
    }
}

void SqliteStorage::SetInt(std::string_view key, int value) {
    Put(key, Kind::Int, [value](StatementUse& use) { use.BindInt(3, value); });
}

void SqliteStorage::SetFloat(std::string_view key, float value) {
    Put(key, Kind::Float, [value](StatementUse& use) { use.BindDouble(3, value); });
}

void SqliteStorage::SetString(std::string_view key, std::string_view value) {
    Put(key, Kind::String, [value](StatementUse& use) { use.BindText(3, value); });
}

void SqliteStorage::Save() {
    // Copies the WAL into the main file and syncs both; every set was already committed.
    mDb->Exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

}  // namespace engine
