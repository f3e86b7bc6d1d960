#include "engine/storage/KeyValueStorage.h"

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
    return std::make_unique<SqliteStorage>(std::make_unique<SqliteDatabase>(file.string()), true);
}

[[noreturn]] void Unavailable(const fs::path& file, const SqliteError& error) {
    throw StorageError(fmt::format("KeyValueStorage: cannot open '{}' now: {}", file.string(), error.what()));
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
        // Any failure that lies in the file sets it aside: a save the game cannot open would fail
        // every start the same way, and the player would never play again.
        try {
            return OpenFile(file);
        } catch (const SqliteError& error) {
            if (error.IsTransient()) Unavailable(file, error);
            SetAside(file, error.what());
        } catch (const StorageError& error) {
            SetAside(file, error.what());
        }
    }
    // The old bytes are safe under their new name; a failure on the fresh file is a real one.
    try {
        return OpenFile(file);
    } catch (const SqliteError& error) {
        if (error.IsTransient()) Unavailable(file, error);
        throw;
    }
}

std::unique_ptr<KeyValueStorage> KeyValueStorage::OpenInMemory() {
    return std::make_unique<SqliteStorage>(std::make_unique<SqliteDatabase>(":memory:"), false);
}

}  // namespace engine
