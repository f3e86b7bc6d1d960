/*
 * Lists the places the assets may be in, in order of preference, and picks the first that exists,
 * starting from where the running executable lies.
 */
#include "app/AssetsDirectory.h"

namespace rebound {

std::vector<std::filesystem::path> AssetsCandidates(const std::filesystem::path& executableDir) {
    return {executableDir / "assets", std::filesystem::path(REBOUND_INSTALL_ASSETS)};
}

std::optional<std::filesystem::path> FindAssetsDirectory(
    const std::vector<std::filesystem::path>& candidates) {
    for (const auto& dir : candidates) {
        std::error_code ec;
        if (std::filesystem::is_directory(dir, ec)) return dir;
    }
    return std::nullopt;
}

std::filesystem::path ExecutableDirectory(const char* argv0) {
    std::error_code ec;
    // The link names the real binary, so a start through PATH or a symlink still looks beside it.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
    return std::filesystem::absolute(argv0 ? argv0 : ".", ec).parent_path();
}

}  // namespace rebound
