#pragma once

namespace rebound {

/// The whole program: command line, seed, data directory and player storage, assets, then the game or
/// the chosen sub-command. Returns the process exit code: 2 for a bad command line or an unusable
/// directory, each reported in one line on stderr.
int RunMain(int argc, const char* const* argv);

}  // namespace rebound
