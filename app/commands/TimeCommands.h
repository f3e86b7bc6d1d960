#pragma once

#include <filesystem>
#include <optional>

#include "app/Command.h"

namespace rebound {

/// `rebound time`: asks the configured time server as the game does at start and prints
/// {"serverTimeStamp":s,"source":"server"|"device","now":n}.
class TimeCommand : public Command {
public:
    std::string Name() const override { return "time"; }
    std::string Description() const override {
        return "Ask the configured time server and print the game's clock";
    }
    void DeclareOptions(CommandOptions&) override {}
    int Run(const AppContext& context) override;
};

/// `rebound serve-time --port P [--cert FILE --key FILE]`: answers the time path with the current time
/// on 127.0.0.1 (HTTPS with a certificate, else plain HTTP for local play) until interrupted. Port 0 takes
/// a free port; the first line on stdout names the address.
class ServeTimeCommand : public Command {
public:
    std::string Name() const override { return "serve-time"; }
    std::string Description() const override { return "Serve the current time on 127.0.0.1 for local play"; }
    void DeclareOptions(CommandOptions& options) override;
    int Run(const AppContext& context) override;

private:
    std::optional<int> mPort;
    std::optional<std::filesystem::path> mCert;
    std::optional<std::filesystem::path> mKey;
};

}  // namespace rebound
