#pragma once

#include <memory>

#include "engine/storage/KeyValueStorage.h"
#include "engine/storage/SqliteDatabase.h"

namespace engine {

/// The file's bytes are not a database this storage can use: not SQLite at all, damaged, or a
/// database whose table of ours has another shape.
class UnusableDatabaseError : public StorageError {
public:
    using StorageError::StorageError;
};

/// KeyValueStorage on one SQLite table (key, kind, value). Statements are prepared once; every set
/// is one autocommitted statement.
class SqliteStorage final : public KeyValueStorage {
public:
    /// Takes over an open connection and readies it. A connection to a file is switched to WAL.
    /// Throws UnusableDatabaseError for a file that is not a usable database, SqliteError for any
    /// other failure.
    SqliteStorage(std::unique_ptr<SqliteDatabase> db, bool onDisk);

    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    int GetInt(std::string_view key, int defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    std::vector<Entry> Entries() override;

    void Save() override;

private:
    // Stored in the kind column; the numbers are part of the file format.
    enum class Kind : std::int64_t { Int = 0, Float = 1, String = 2 };

    static std::unique_ptr<SqliteDatabase> Ready(std::unique_ptr<SqliteDatabase> db, bool onDisk);
    template <typename Bind>
    void Put(std::string_view key, Kind kind, Bind bindValue);

    std::unique_ptr<SqliteDatabase> mDb;
    SqliteStatement mGet;
    SqliteStatement mHas;
    SqliteStatement mPut;
    SqliteStatement mDelete;
    SqliteStatement mDeleteAll;
};

}  // namespace engine
