#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"

namespace CLI {
class App;
}

namespace rebound {

enum class OptionCheck { None, Positive, ExistingFile, ExistingDirectory };

/// Declares command-line options without the parser's headers (they are slow to compile; only
/// CommandLine.cpp includes them). Each target must outlive the parse; it is set only when given.
class CommandOptions {
public:
    explicit CommandOptions(CLI::App& app) : mApp(app) {}

    void Flag(const std::string& name, bool& target, const std::string& help);
    /// With OptionCheck::Positive the value must lie in 1 … max.
    void Option(const std::string& name, std::optional<int>& target, const std::string& help,
                OptionCheck check = OptionCheck::None, int max = std::numeric_limits<int>::max());
    void Option(const std::string& name, std::optional<std::uint32_t>& target, const std::string& help);
    /// typeName is what the help shows for the value (DIR, FILE, FILE.png).
    void Option(const std::string& name, std::optional<std::filesystem::path>& target,
                const std::string& help, OptionCheck check = OptionCheck::None,
                const std::string& typeName = "PATH");
    /// The option named first needs the option named second to be given as well.
    void Needs(const std::string& option, const std::string& other);

private:
    CLI::App& mApp;
};

/// A sub-command of rebound, such as `rebound sim`. It runs after start-up has prepared the data
/// directory and the player storage (when it uses the save), the assets directory and the seed.
class Command {
public:
    virtual ~Command() = default;
    virtual std::string Name() const = 0;
    virtual std::string Description() const = 0;
    virtual void DeclareOptions(CommandOptions& options) = 0;
    /// Whether the command reads or writes the player's save. One that does not runs on an in-memory
    /// store and never minds an unusable data directory or a game that holds it.
    virtual bool UsesSave() const { return true; }
    /// Returns the process exit code.
    virtual int Run(const AppContext& context) = 0;
};

class CommandRegistry {
public:
    void Add(std::unique_ptr<Command> command) { mCommands.push_back(std::move(command)); }
    const std::vector<std::unique_ptr<Command>>& All() const { return mCommands; }

private:
    std::vector<std::unique_ptr<Command>> mCommands;
};

/// Fills registry with every sub-command of the game.
void RegisterCommands(CommandRegistry& registry);

}  // namespace rebound
