#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace rebound {

/// $XDG_DATA_HOME/rebound when that is an absolute path, else ~/.local/share/rebound.
std::filesystem::path DefaultDataDirectory();

/// Creates dir if needed and proves it is writable; returns an empty string, or the reason it cannot be used.
/// The proof leaves no file behind (where the file system has unnamed files, not even when the process is
/// killed during it), and what older versions' proofs left is removed.
std::string PrepareDataDirectory(const std::filesystem::path& dir);

/// An exclusive hold on a data directory, so that two game processes never share one save: each would
/// keep its own copy of the player's data in memory and write over the other's. The hold ends with
/// the object, and with the process however it ends.
class DataDirectoryLock {
public:
    /// The lock, or nothing when another process holds it. `warning` is set when the file system
    /// cannot lock at all; the game then goes on unguarded.
    static std::optional<DataDirectoryLock> Take(const std::filesystem::path& dir, std::string& warning);

    DataDirectoryLock(DataDirectoryLock&& other) noexcept;
    DataDirectoryLock& operator=(DataDirectoryLock&& other) noexcept;
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;
    ~DataDirectoryLock();

private:
    explicit DataDirectoryLock(int fd) : mFd(fd) {}
    int mFd = -1;
};

}  // namespace rebound
