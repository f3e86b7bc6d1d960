#include "app/AppMain.h"

#include <csignal>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include "app/AssetsDirectory.h"
#include "app/CommandLine.h"
#include "app/DataDirectory.h"
#include "app/GameRunner.h"
#include "app/GameServices.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/KeyValueStorage.h"
#include "services/GameConfig.h"

namespace rebound {
namespace {

int DataDirectoryError(const std::filesystem::path& dir, const std::string& reason) {
    std::fprintf(stderr, "rebound: cannot use data directory %s: %s\n", dir.c_str(), reason.c_str());
    return 2;
}

/// Prepares and locks the data directory and installs the player storage on its save; the exit code
/// when that cannot be done.
std::optional<int> OpenSave(const std::filesystem::path& dir, std::optional<DataDirectoryLock>& lock) {
    if (std::string reason = PrepareDataDirectory(dir); !reason.empty())
        return DataDirectoryError(dir, reason);
    std::string warning;
    lock = DataDirectoryLock::Take(dir, warning);
    if (!lock) {
        std::fprintf(stderr, "rebound: the game is already running with data directory %s; close it first\n",
                     dir.c_str());
        return 2;
    }
    if (!warning.empty())
        std::fprintf(stderr, "rebound: %s; a second game on it is not kept out\n", warning.c_str());
    try {
        engine::PlayerStorage::Install(engine::KeyValueStorage::Open(dir / "player.db"));
    } catch (const engine::StorageError& e) {
        return DataDirectoryError(dir, e.what());
    }
    return std::nullopt;
}

}  // namespace

int RunMain(int argc, const char* const* argv) {
    CommandRegistry registry;
    RegisterCommands(registry);
    ParsedCommandLine parsed = ParseCommandLine(argc, argv, registry);
    if (parsed.exitCode) return *parsed.exitCode;
    // Beyond `ulimit -f` writes then fail with EFBIG, which the storage reports in words, instead of
    // the kernel ending the game without one.
    std::signal(SIGXFSZ, SIG_IGN);

    AppContext context;
    context.options = parsed.options;
    const LaunchOptions& options = context.options;

    engine::Random::InitState(options.seed ? *options.seed : std::random_device{}());

    try {
        GameConfig::Load(options.configFile);
    } catch (const engine::ConfigError& e) {
        std::fprintf(stderr, "rebound: %s\n", e.what());
        return 2;
    }
    // Players and tools see only their own output; the engine's log is for whoever asks for it.
    engine::Log::SetEnabled(options.verbose || GameConfig::Instance().GetBool(GameConfig::SHOW_LOG));

    context.dataDir = options.dataDir.value_or(DefaultDataDirectory());
    std::optional<DataDirectoryLock> lock;  // held until the game or the command is done
    if (!parsed.command || parsed.command->UsesSave()) {
        if (const auto failed = OpenSave(context.dataDir, lock)) return *failed;
    }

    if (options.assetsDir) {
        context.assetsDir = *options.assetsDir;  // the parser made sure it is a directory
    } else {
        const auto candidates = AssetsCandidates(ExecutableDirectory(argc > 0 ? argv[0] : nullptr));
        const auto found = FindAssetsDirectory(candidates);
        if (!found) {
            std::string looked;
            for (const auto& dir : candidates) looked += (looked.empty() ? "" : ", ") + dir.string();
            std::fprintf(stderr,
                         "rebound: cannot find the assets directory (looked in %s); pass --assets DIR\n",
                         looked.c_str());
            return 2;
        }
        context.assetsDir = *found;
    }

    InstallGameServices(context);
    if (parsed.command) return parsed.command->Run(context);
    return RunGame(context);
}

}  // namespace rebound
