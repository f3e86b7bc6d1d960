#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace rebound {

/// The options of the rebound command itself, shared by every sub-command. Absent values take defaults.
struct LaunchOptions {
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetsDir;
    std::optional<std::filesystem::path> configFile;
    std::optional<std::uint32_t> seed;
    bool headless = false;
    std::optional<int> frames;
    std::optional<std::filesystem::path> screenshot;
};

/// What start-up settled on, handed to the game and to sub-commands.
struct AppContext {
    LaunchOptions options;
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
};

}  // namespace rebound
