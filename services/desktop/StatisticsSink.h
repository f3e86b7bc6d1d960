#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace rebound {

/// Where the desktop device services put what a phone's SDK would upload: one JSON line per call,
/// appended to <data-dir>/stats.jsonl. Writing is fire-and-forget: a file that cannot be written is
/// logged once and every later line is dropped; the game never learns of it.
class StatisticsSink {
public:
    static StatisticsSink& Instance();

    /// Lines go to file from now on (opened at the first line); an empty path writes nothing.
    void SetFile(std::filesystem::path file);
    const std::filesystem::path& File() const { return mFile; }
    /// Appends one line (the text of a JSON object, without the line break).
    void Write(std::string_view line);

    ~StatisticsSink();

private:
    StatisticsSink() = default;
    void Close();

    std::filesystem::path mFile;
    std::FILE* mOut = nullptr;
    bool mFailed = false;
};

}  // namespace rebound
