#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A write the storage refused, or a storage file that cannot be opened or created.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The platform's persistent key-value storage: integers, floats and strings by key, one shared name
/// space in which a key holds one kind at a time. Every set is committed before it returns, so a
/// killed process loses nothing it was told was written.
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

    /// Opens or creates the database file. A file that is not a usable database is renamed to
    /// "<file>.corrupt-<UTC timestamp>" (logged) and a fresh one is created in its place.
    /// Throws StorageError naming the directory when it cannot be created or written.
    /// The file is SQLite in WAL mode: one commit per set, no fsync per set (see SqliteStorage).
    static std::unique_ptr<KeyValueStorage> Open(const std::filesystem::path& file);
    /// A storage that lives in memory only; for tests and tools.
    static std::unique_ptr<KeyValueStorage> OpenInMemory();

    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    /// A missing key, or a key holding another kind, reads as the default. A read that fails in
    /// the storage itself throws StorageError rather than pass a default off as the stored value.
    virtual int GetInt(std::string_view key, int defaultValue = 0) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    /// Every stored value, by key in byte order.
    virtual std::vector<Entry> Entries() = 0;

    /// Makes sure everything is on disk (a checkpoint); sets are already durable.
    virtual void Save() = 0;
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
