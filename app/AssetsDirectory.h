#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace rebound {

/// Where the assets are looked for when --assets is not given, in order: beside the executable (the
/// build links it there), then the installed copy.
std::vector<std::filesystem::path> AssetsCandidates(const std::filesystem::path& executableDir);

/// The first candidate that is a directory.
std::optional<std::filesystem::path> FindAssetsDirectory(
    const std::vector<std::filesystem::path>& candidates);

/// The directory of the running executable (argv0 is the fallback where /proc is missing).
std::filesystem::path ExecutableDirectory(const char* argv0);

}  // namespace rebound
