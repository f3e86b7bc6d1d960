#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace tests {

struct PipeRun {
    int exitCode = -1;
    std::string out;  // what the line wrote to standard output
};

/// Runs a shell line and reads its standard output to the end. A process ended by a signal reads as
/// 128 + the signal, as a shell reports it. A pipe, unlike a file, is not subject to `ulimit -f`.
inline PipeRun RunPipe(const std::string& line) {
    PipeRun run;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

}  // namespace tests
