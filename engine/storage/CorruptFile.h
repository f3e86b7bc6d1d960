#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// Why the file at `file` cannot be a database, judged from its first bytes alone; nothing when it
/// is missing, empty (a new database) or starts like an SQLite file.
std::optional<std::string> DatabaseHeaderProblem(const std::filesystem::path& file);

/// Renames `file` to "<file>.corrupt-<UTC stamp of utcSeconds>" together with its -wal, -journal
/// and -shm siblings, and returns the new name. An existing file is never replaced: a name that is
/// taken gets a counter. Throws StorageError when the file cannot be moved.
std::filesystem::path MoveCorruptDatabaseAside(const std::filesystem::path& file, std::int64_t utcSeconds);

/// "20261223T010203Z" for 2026-12-23 01:02:03 UTC.
std::string UtcStamp(std::int64_t utcSeconds);

}  // namespace engine
