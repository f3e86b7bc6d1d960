#include "engine/storage/KeyValueStorage.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/CorruptFile.h"
#include "engine/storage/SqliteStorage.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

void RequireWritableDirectory(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!ec && !fs::is_directory(dir, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        throw StorageError(fmt::format("KeyValueStorage: cannot create the data directory '{}': {}",
                                       dir.string(), ec.message()));
    }
    if (access(dir.c_str(), W_OK) != 0) {
        throw StorageError(fmt::format("KeyValueStorage: the data directory '{}' is not writable: {}",
                                       dir.string(), std::generic_category().message(errno)));
    }
}

std::unique_ptr<KeyValueStorage> OpenFile(const fs::path& file) {
    auto db = std::make_unique<SqliteDatabase>(file.string());
    if (sqlite3_db_readonly(db->Handle(), "main") == 1) {
        throw StorageError(fmt::format("KeyValueStorage: '{}' can only be read, not written", file.string()));
    }
    return std::make_unique<SqliteStorage>(std::move(db), true);
}

void SetAside(const fs::path& file, const std::string& reason) {
    const fs::path moved = MoveCorruptDatabaseAside(file, WallClock::NowSeconds());
    Log::Error("KeyValueStorage: '{}' is not a usable database ({}); kept it as '{}' and started a new one",
               file.string(), reason, moved.string());
}

}  // namespace

std::unique_ptr<KeyValueStorage> KeyValueStorage::Open(const fs::path& file) {
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    RequireWritableDirectory(dir);
    if (auto problem = DatabaseHeaderProblem(file)) {
        SetAside(file, *problem);
    } else {
        try {
            return OpenFile(file);
        } catch (const UnusableDatabaseError& error) {
            SetAside(file, error.what());
        }
    }
    // The old bytes are safe under their new name; a failure on the fresh file is a real one.
    return OpenFile(file);
}

std::unique_ptr<KeyValueStorage> KeyValueStorage::OpenInMemory() {
    return std::make_unique<SqliteStorage>(std::make_unique<SqliteDatabase>(":memory:"), false);
}

}  // namespace engine
