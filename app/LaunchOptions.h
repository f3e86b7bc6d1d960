#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace rebound {

/// The most frames a run may ask for: 1,000,000 are 4.6 hours at 60 a second, beyond any test or
/// designer's run; a slip such as 2000000000 (246 days) is refused instead of running for months.
constexpr int MAX_FRAMES = 1'000'000;

/// The options of the rebound command itself, shared by every sub-command. Absent values take defaults.
struct LaunchOptions {
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetsDir;
    std::optional<std::filesystem::path> configFile;
    std::optional<std::uint32_t> seed;
    bool headless = false;
    /// Engine logging on.
    bool verbose = false;
    std::optional<int> frames;
    std::optional<std::filesystem::path> screenshot;
    /// A UI script to run headless ("-" for stdin).
    std::optional<std::filesystem::path> script;
    /// The wall clock at start: ISO 8601 or UTC seconds (checked when the game starts).
    std::optional<std::filesystem::path> now;
    std::optional<int> windowWidth;
    std::optional<int> windowHeight;
    std::optional<std::filesystem::path> frameStats;
};

/// What start-up settled on, handed to the game and to sub-commands.
struct AppContext {
    LaunchOptions options;
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
};

}  // namespace rebound
