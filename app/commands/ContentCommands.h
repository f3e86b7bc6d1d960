#pragma once

#include "app/Command.h"

namespace rebound {

/// `rebound validate-content`: checks every shipped content sheet; prints one line per problem (file and
/// row) and exits 2, or prints a one-line summary and exits 0.
class ValidateContentCommand : public Command {
public:
    std::string Name() const override { return "validate-content"; }
    std::string Description() const override {
        return "Check every content sheet under the assets (ids, references, layout cells)";
    }
    void DeclareOptions(CommandOptions&) override {}
    int Run(const AppContext& context) override;
};

/// `rebound dump-content`: loads the content as the game does and prints it as one JSON object.
class DumpContentCommand : public Command {
public:
    std::string Name() const override { return "dump-content"; }
    std::string Description() const override {
        return "Print the loaded content tables and tag levels as JSON";
    }
    void DeclareOptions(CommandOptions&) override {}
    int Run(const AppContext& context) override;
};

/// Adds both commands.
void RegisterContentCommands(CommandRegistry& registry);

}  // namespace rebound
