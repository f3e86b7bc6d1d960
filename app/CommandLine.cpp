/*
 * Turns argv into a ParsedCommandLine with CLI11. ParseCommandLine declares the program's own
 * options on the root app and each registered command's options on a subcommand, both through
 * CommandOptions, and then parses once. The values are written straight into their targets during
 * that parse, so every declaration has to come before it. Help and parse errors reach the caller
 * as an exit code, not as an exception.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <limits>

namespace rebound {
namespace {

// The help shows the option's type name alone; a validator would append its own description to it.
CLI::Option* Checked(CLI::Option* option, OptionCheck check, int max = std::numeric_limits<int>::max()) {
    CLI::Validator validator;
    switch (check) {
        case OptionCheck::None:
            return option;
        case OptionCheck::Positive:
            // Both ends are included: 0 is refused, 1 and max are accepted.
            validator = CLI::Range(1, max);
            break;
        case OptionCheck::ExistingFile:
            validator = CLI::ExistingFile;
            break;
        case OptionCheck::ExistingDirectory:
            validator = CLI::ExistingDirectory;
            break;
    }
    validator.description("");
    return option->check(validator);
}

void DeclareLaunchOptions(CommandOptions& o, LaunchOptions& options) {
    // The directory need not exist yet, since PrepareDataDirectory creates it; a check here would
    // refuse a first start.
    o.Option("--data-dir", options.dataDir, "Directory of the player's save (default $XDG_DATA_HOME/rebound)",
             OptionCheck::None, "DIR");
    o.Option(
        "--assets", options.assetsDir,
        "Directory of the game's assets (default: assets beside the executable, then the installed ones)",
        OptionCheck::ExistingDirectory, "DIR");
    o.Option("--config", options.configFile, "Configuration file (default: built-in settings)",
             OptionCheck::ExistingFile, "FILE");
    o.Option("--seed", options.seed, "Seed of the random generator (default: a fresh one each start)");
    o.Flag("--headless", options.headless, "Run without a window on a fake clock, drawing offscreen");
    o.Flag("--verbose", options.verbose, "Write the engine's log to stderr");
    o.Option("--frames", options.frames, "Frames to run before exiting (headless default 180)",
             OptionCheck::Positive, MAX_FRAMES);
    o.Option("--screenshot", options.screenshot, "Write the last headless frame to this PNG file",
             OptionCheck::None, "FILE.png");
    o.Needs("--screenshot", "--headless");
    // ExistingFile would refuse `-`, which stands for stdin, so the name is not checked here.
    o.Option("--script", options.script, "Headless: run a UI script, one command a line (- for stdin)",
             OptionCheck::None, "FILE");
    o.Needs("--script", "--headless");
    // The time goes through the path overload, so the parse keeps it as raw text and does not
    // check its format.
    o.Option("--now", options.now, "The wall clock at start: ISO 8601 (2026-12-25T08:00:00Z) or UTC seconds",
             OptionCheck::None, "TIME");
    o.Option("--window-width", options.windowWidth, "Width of the window in screen points (default 540)",
             OptionCheck::Positive);
    o.Option("--window-height", options.windowHeight, "Height of the window in screen points (default 960)",
             OptionCheck::Positive);
    o.Option("--frame-stats", options.frameStats,
             "Write the window's frame times (p50, p99, max) and frame rate to this JSON file at exit",
             OptionCheck::None, "FILE");
}

}  // namespace

void CommandOptions::Flag(const std::string& name, bool& target, const std::string& help) {
    mApp.add_flag(name, target, help);
}

void CommandOptions::Option(const std::string& name, std::optional<int>& target, const std::string& help,
                            OptionCheck check, int max) {
    Checked(mApp.add_option_function<int>(
                name, [&target](const int& v) { target = v; }, help),
            check, max)
        ->type_name("N");
}

void CommandOptions::Option(const std::string& name, std::optional<std::uint32_t>& target,
                            const std::string& help) {
    // A callback leaves the optional empty when the option is absent, so `--seed 0` stays distinct
    // from no seed, for which RunMain draws a random one.
    mApp.add_option_function<std::uint32_t>(
            name, [&target](const std::uint32_t& v) { target = v; }, help)
        ->type_name("N");
}

void CommandOptions::Option(const std::string& name, std::optional<std::filesystem::path>& target,
                            const std::string& help, OptionCheck check, const std::string& typeName) {
    // The check runs on the text before the callback does, so a value that fails it never reaches
    // target.
    Checked(mApp.add_option_function<std::string>(
                name, [&target](const std::string& v) { target = std::filesystem::path(v); }, help),
            check)
        ->type_name(typeName);
}

void CommandOptions::Needs(const std::string& option, const std::string& other) {
    // get_option throws for a name this app does not have, so both options must be declared first.
    // The need runs one way: `--headless` alone is accepted, `--screenshot` alone is an error.
    mApp.get_option(option)->needs(mApp.get_option(other));
}

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, CommandRegistry& registry) {
    ParsedCommandLine parsed;
    CLI::App app("Rebound: drag to aim, release to fire, break the bricks before they reach the bottom.",
                 "rebound");
    CommandOptions root(app);
    DeclareLaunchOptions(root, parsed.options);

    // Links each CLI11 subcommand to its command. The registry keeps ownership, so it must outlive
    // the pointer returned in parsed.command.
    std::vector<std::pair<CLI::App*, Command*>> subcommands;
    for (const auto& command : registry.All()) {
        CLI::App* sub = app.add_subcommand(command->Name(), command->Description());
        // The program's own options may follow the sub-command: `rebound play-sheet FILE --headless`.
        sub->fallthrough();
        // This wrapper may end with the iteration: the declared options belong to sub, and their
        // callbacks refer to the command's targets, not to the wrapper.
        CommandOptions options(*sub);
        command->DeclareOptions(options);
        subcommands.emplace_back(sub, command.get());
    }
    // Zero is allowed because plain `rebound` starts the game; at most one can be chosen, so the
    // loop after the parse has at most one match.
    app.require_subcommand(0, 1);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help (of the program or of a sub-command) is a parse "error" that exits successfully.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            // exit() prints the help and returns 0. Other errors bypass it, because it would print
            // in CLI11's own format and return CLI11's own codes instead of 2.
            parsed.exitCode = app.exit(e);
            return parsed;
        }
        std::fprintf(stderr, "rebound: %s (see rebound --help)\n", e.what());
        parsed.exitCode = 2;
        return parsed;
    }
    for (const auto& [sub, command] : subcommands) {
        if (sub->parsed()) parsed.command = command;
    }
    return parsed;
}

}  // namespace rebound
