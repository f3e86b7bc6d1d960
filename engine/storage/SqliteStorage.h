#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/storage/KeyValueStorage.h"
#include "engine/storage/SqliteDatabase.h"

namespace engine {

/// KeyValueStorage on one SQLite table (key, kind, value), with every entry also held in memory.
/// Reads come from memory. A set goes to memory and then to the file as one autocommitted
/// statement; when the file refuses it (full disk, a lock, a size limit) the change is kept, logged
/// once, and written with the next change or at Save(), so the game goes on and loses nothing.
class SqliteStorage final : public KeyValueStorage {
public:
    /// Takes over an open connection, checks the file, reads every entry and switches a file to
    /// WAL. Everything up to the switch only reads, so a file found unusable is as it was.
    /// Throws SqliteError for a failed call, StorageError for a file that is no store of ours.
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
    bool HasUnsavedChanges() const override;

private:
    // The alternative's index is the kind column; the numbers are part of the file format.
    using Value = std::variant<int, float, std::string>;

    using Values = std::map<std::string, Value, std::less<>>;

    /// Checks the file, reads its entries into `values` and readies it for writing.
    static std::unique_ptr<SqliteDatabase> Ready(std::unique_ptr<SqliteDatabase> db, bool onDisk,
                                                 Values& values);
    static void Load(SqliteDatabase& db, Values& values);
    void Store(std::string_view key, Value value);
    void Forget(std::string_view key);
    /// Writes every unsaved change; false (after one log line per run of failures) when the file
    /// refused.
    bool Flush();
    void WriteKey(const std::string& key);

    // Before mDb: Ready() fills it while mDb is being made.
    Values mValues;
    std::unique_ptr<SqliteDatabase> mDb;
    SqliteStatement mPut;
    SqliteStatement mDelete;
    SqliteStatement mDeleteAll;
    // Changes the file has not taken yet: keys to write from memory (or delete when gone), and
    // whether the file's table must be emptied first.
    std::set<std::string, std::less<>> mUnsaved;
    bool mUnsavedDeleteAll = false;
    bool mFailing = false;
};

}  // namespace engine
