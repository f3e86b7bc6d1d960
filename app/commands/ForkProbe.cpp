/*
 * Runs trials in forked copies of the process and gathers their texts through one pipe per copy.
 * RunText starts copies until the limit is reached, then collects the oldest to make room, and
 * files each text under its trial's index. A trial that could not start or whose copy failed
 * leaves its slot empty.
 */
#include "app/commands/ForkProbe.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace rebound {
namespace {

struct Running {
    int index = 0;
    pid_t pid = -1;
    int fd = -1;
};

// One write may take just part of the text, so the loop goes on from the bytes already sent and
// retries after a signal.
void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// The pipe is read to its end before the wait: a copy with more text than the pipe holds blocks in
// write and would never exit if it were waited for first.
std::optional<std::string> Collect(const Running& running) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(running.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(running.fd);
    int status = 0;
    while (waitpid(running.pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A copy killed by a signal or leaving with a code other than 0 gives none, even if some text
    // arrived.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

}  // namespace

std::vector<std::optional<std::string>> ForkProbe::RunText(int count, int jobs,
                                                           const std::function<std::string(int)>& trial) {
    std::vector<std::optional<std::string>> results(static_cast<std::size_t>(count));
    std::vector<Running> running;
    const std::size_t limit = static_cast<std::size_t>(jobs < 1 ? 1 : jobs);
    // Whatever the caller buffered must not be written twice, once by each copy.
    std::fflush(nullptr);
    // With count 3 and jobs 2, trials 0 and 1 start, 0 is collected, 2 starts, then 1 and 2 are
    // collected.
    for (int i = 0; i < count || !running.empty();) {
        if (i < count && running.size() < limit) {
            int fds[2];
            if (pipe(fds) != 0) {
                ++i;
                continue;
            }
            const pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                int code = 0;
                try {
                    WriteAll(fds[1], trial(i));
                } catch (...) {
                    code = 1;
                }
                close(fds[1]);
                std::fflush(nullptr);
                // The copy leaves without running destructors or exit handlers: they belong to the caller.
                _exit(code);
            }
            // The caller must drop its write end, or Collect would never see the end of the pipe.
            close(fds[1]);
            if (pid < 0) {
                close(fds[0]);
                ++i;
                continue;
            }
            running.push_back({i, pid, fds[0]});
            ++i;
            continue;
        }
        // Pipes are read to their end one copy at a time: results are small, so no copy blocks for long.
        const Running first = running.front();
        running.erase(running.begin());
        results[static_cast<std::size_t>(first.index)] = Collect(first);
    }
    return results;
}

}  // namespace rebound
