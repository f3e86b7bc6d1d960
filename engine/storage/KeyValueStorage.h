#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A storage file that cannot be opened or created.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The platform's persistent key-value storage: integers, floats and strings by key, one shared name
/// space in which a key holds one kind at a time. Every set is committed before it returns, so a
/// killed process loses nothing it was told was written. When the file refuses a write (full disk,
/// file-size limit, another program's lock) the set still takes effect in memory, one line is
/// logged, and the change is written with the next set or Save(): play never stops for storage.
class KeyValueStorage {
public:
    /// One stored value as text, with its kind, for tools that show the whole store.
    struct Entry {
        enum class Kind { Int, Float, String };
        std::string key;
        Kind kind = Kind::String;
        std::string value;
    };

    virtual ~KeyValueStorage() = default;

    /// Opens or creates the database file. A file that cannot be opened and checked as a store of
    /// ours, for whatever reason that lies in the file, is renamed with its -wal, -shm and -journal
    /// to "<file>.corrupt-<UTC timestamp>" (one log line) and a fresh one is created in its place.
    /// Throws StorageError when the directory cannot be created or written, or when the failure
    /// lies in the moment and not the file (full disk, size limit, a lock held elsewhere): then the
    /// file is left as it was.
    /// The file is SQLite in WAL mode: one commit per set, no fsync per set (see SqliteStorage).
    static std::unique_ptr<KeyValueStorage> Open(const std::filesystem::path& file);
    /// A storage that lives in memory only; for tests and tools.
    static std::unique_ptr<KeyValueStorage> OpenInMemory();

    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    /// A missing key, or a key holding another kind, reads as the default. Reads never touch the
    /// file: every entry is read at Open.
    virtual int GetInt(std::string_view key, int defaultValue = 0) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    /// Every stored value, by key in byte order.
    virtual std::vector<Entry> Entries() = 0;

    /// Writes what the file refused before, then makes sure everything is on disk (a checkpoint).
    virtual void Save() = 0;
    /// Whether some set or delete is so far only in memory because the file refused it.
    virtual bool HasUnsavedChanges() const = 0;
};

/// The storage the running game uses. The application installs it at start-up; until then (and in
/// tests that install nothing) an in-memory storage is used, so nothing touches a player's save.
class PlayerStorage {
public:
    static KeyValueStorage& Get();
    /// Replaces the storage; references from an earlier Get() die with the old one. Installing
    /// nothing gives a fresh in-memory storage at the next Get().
    static void Install(std::unique_ptr<KeyValueStorage> storage);
};

}  // namespace engine
