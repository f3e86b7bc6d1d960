#pragma once

#include <filesystem>
#include <string>

namespace rebound {

/// $XDG_DATA_HOME/rebound when that is an absolute path, else ~/.local/share/rebound.
std::filesystem::path DefaultDataDirectory();

/// Creates dir if needed and proves it is writable; returns an empty string, or the reason it cannot be used.
std::string PrepareDataDirectory(const std::filesystem::path& dir);

}  // namespace rebound
