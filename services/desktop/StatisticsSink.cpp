/*
 * Appends lines to one statistics file that is opened at the first write, and gives up on that
 * file after the first failure until another is set.
 */
#include "services/desktop/StatisticsSink.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace rebound {

StatisticsSink& StatisticsSink::Instance() {
    static StatisticsSink sink;
    return sink;
}

StatisticsSink::~StatisticsSink() {
    Close();
}

void StatisticsSink::Close() {
    if (mOut) std::fclose(mOut);
    mOut = nullptr;
}

void StatisticsSink::SetFile(std::filesystem::path file) {
    // The old file is closed first, so the next line opens the new one; clearing the failure mark
    // gives it a fresh try.
    Close();
    mFile = std::move(file);
    mFailed = false;
}

void StatisticsSink::Write(std::string_view line) {
    if (mFile.empty() || mFailed) return;
    if (!mOut) mOut = std::fopen(mFile.c_str(), "a");
    // Each line is flushed whole, so a killed game leaves every line it reported.
    const bool written = mOut && std::fwrite(line.data(), 1, line.size(), mOut) == line.size() &&
                         std::fputc('\n', mOut) != EOF && std::fflush(mOut) == 0;
    if (!written) {
        mFailed = true;
        engine::Log::Error("statistics: cannot write {}: {}; statistics of this run are dropped",
                           mFile.string(), std::strerror(errno));
        // Closing waits until the message is logged, because fclose may change errno.
        Close();
    }
}

}  // namespace rebound
