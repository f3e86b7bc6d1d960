#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace bench {

/// CPU seconds this thread has used: a loaded machine's other work does not count.
double ThreadSeconds();

/// A level sheet of fullLines full lines of squares with a triangle here and there, numbered high enough
/// that none breaks during a benchmark, then open rows down to the launch line.
std::string FullBoardSheet(int fullLines);

/// What an application benchmark runs in: a player store in a private temporary directory, the shipped
/// assets, the log off and a clock that advances 1/60 s per counted frame. Its destructor puts every
/// process-wide service back, so the next benchmark starts fresh. Build the GameMain inside its life.
class AppScope {
public:
    AppScope();
    ~AppScope();
    AppScope(const AppScope&) = delete;
    AppScope& operator=(const AppScope&) = delete;

    /// Frames run so far; the clock reads frames / 60.
    std::uint64_t frames = 0;

private:
    std::filesystem::path mDir;
};

}  // namespace bench
