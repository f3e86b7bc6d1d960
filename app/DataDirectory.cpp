#include "app/DataDirectory.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace rebound {
namespace {

std::filesystem::path HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

// Writes a byte into a file of the directory's that has no name: nothing is left to clean up, not
// even after a kill. File systems without unnamed files get a named one, removed at once.
std::string ProveWritable(const std::filesystem::path& dir) {
    int fd = open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    std::filesystem::path named;
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        std::string pattern = (dir / ".write-test-XXXXXX").string();
        fd = mkostemp(pattern.data(), O_CLOEXEC);
        if (fd >= 0) named = pattern;
    }
    if (fd < 0) return std::strerror(errno);
    const char byte = 'x';
    const bool written = write(fd, &byte, 1) == 1;
    const int error = errno;
    close(fd);
    if (!named.empty()) unlink(named.c_str());
    if (!written) return error ? std::strerror(error) : "not writable";
    return {};
}

}  // namespace

std::filesystem::path DefaultDataDirectory() {
    // Relative values of XDG_DATA_HOME are invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "rebound";
    }
    return HomeDirectory() / ".local" / "share" / "rebound";
}

std::string PrepareDataDirectory(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return ec.message();
    if (!std::filesystem::is_directory(dir, ec)) return "not a directory";
    // Earlier versions named their proof after the process and left it behind when killed.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().filename().string().rfind(".write-test-", 0) == 0 && entry.is_regular_file(ec)) {
            std::filesystem::remove(entry.path(), ec);
        }
    }
    // Permission bits do not tell the whole story (read-only mounts, root, ACLs): try a real write.
    return ProveWritable(dir);
}

std::optional<DataDirectoryLock> DataDirectoryLock::Take(const std::filesystem::path& dir,
                                                         std::string& warning) {
    // The directory itself is locked, so the lock needs no file of its own.
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        warning = std::string("cannot lock the data directory: ") + std::strerror(errno);
        return DataDirectoryLock(-1);
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return DataDirectoryLock(fd);
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) return std::nullopt;
    warning = std::string("cannot lock the data directory: ") + std::strerror(error);
    return DataDirectoryLock(-1);
}

DataDirectoryLock::DataDirectoryLock(DataDirectoryLock&& other) noexcept
    : mFd(std::exchange(other.mFd, -1)) {}

DataDirectoryLock& DataDirectoryLock::operator=(DataDirectoryLock&& other) noexcept {
    if (this != &other) {
        if (mFd >= 0) close(mFd);
        mFd = std::exchange(other.mFd, -1);
    }
    return *this;
}

DataDirectoryLock::~DataDirectoryLock() {
    if (mFd >= 0) close(mFd);
}

}  // namespace rebound
