#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace rebound::test {

/// A shipped level's recorded win, written by tools/levels/calibrate.py: the solver's shots (and items) that
/// win the level on the board of that seed, and the rounds and score they reach.
struct RecordedWin {
    int level = 0;
    int seed = 0;
    std::string items;
    std::string shots;
    int rounds = 0;
    int score = 0;
};

/// Every recorded win of tools/levels/solutions.json in the file's order; none when the file is missing.
inline std::vector<RecordedWin> LoadRecordedWins() {
    std::vector<RecordedWin> wins;
    std::ifstream in(std::filesystem::path(REBOUND_SOURCE_DIR) / "tools/levels/solutions.json");
    if (!in) return wins;
    const nlohmann::json all = nlohmann::json::parse(in);
    if (!all.is_array()) return wins;
    for (const auto& entry : all) {
        RecordedWin win;
        win.level = entry.at("level").get<int>();
        win.seed = entry.at("seed").get<int>();
        win.items = entry.value("items", "");
        win.shots = entry.at("shots").get<std::string>();
        win.rounds = entry.at("rounds").get<int>();
        win.score = entry.at("score").get<int>();
        wins.push_back(win);
    }
    return wins;
}

/// How a test names a recorded win it fails on.
inline void PrintTo(const RecordedWin& win, std::ostream* out) {
    *out << "level " << win.level << " seed " << win.seed << " shots " << win.shots;
}

}  // namespace rebound::test
