#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace rebound {

/// The whole text of a file, or none when it cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

}  // namespace rebound
