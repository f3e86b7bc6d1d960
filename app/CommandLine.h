#pragma once

#include <optional>

#include "app/Command.h"
#include "app/LaunchOptions.h"

namespace rebound {

struct ParsedCommandLine {
    LaunchOptions options;
    /// The chosen sub-command, or none to play.
    Command* command = nullptr;
    /// Set when the process should end now: 0 after --help, 2 after a bad command line (already printed).
    std::optional<int> exitCode;
};

/// Parses rebound's command line with the sub-commands of registry. Help goes to stdout; a bad command
/// line is one line on stderr.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, CommandRegistry& registry);

}  // namespace rebound
