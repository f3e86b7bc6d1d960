#pragma once

#include <filesystem>
#include <optional>

#include "app/Command.h"

namespace rebound {

/// `rebound data dump | get KEY | set KEY VALUE`: reads and writes the player store of --data-dir, so
/// that a reviewer can look into a save or prepare one. dump prints one JSON object of every key; a set
/// keeps a stored key's kind (and refuses a value of another), and stores a new key as an integer, a
/// number or a text, whichever the value reads as.
class DataCommand : public Command {
public:
    std::string Name() const override { return "data"; }
    std::string Description() const override {
        return "Read or write the player store: dump, get KEY, set KEY VALUE";
    }
    void DeclareOptions(CommandOptions& options) override;
    int Run(const AppContext& context) override;

private:
    // CommandOptions takes text through its path overload.
    std::optional<std::filesystem::path> mAction;
    std::optional<std::filesystem::path> mKey;
    std::optional<std::filesystem::path> mValue;
};

}  // namespace rebound
