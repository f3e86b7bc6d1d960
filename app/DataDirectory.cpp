#include "app/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace rebound {
namespace {

std::filesystem::path HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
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
    // Permission bits do not tell the whole story (read-only mounts, root, ACLs): try a real write.
    const std::filesystem::path probe = dir / (".write-test-" + std::to_string(getpid()));
    {
        errno = 0;
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        if (!out || !(out << 'x') || !out.flush()) {
            const int error = errno;
            return error ? std::strerror(error) : "not writable";
        }
    }
    std::filesystem::remove(probe, ec);
    return {};
}

}  // namespace rebound
