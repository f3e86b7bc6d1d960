#pragma once

#include <string>
#include <vector>

namespace rebound::test {

/// A level sheet's text from its lines, top line first; each line lists cells by column ("" leaves a
/// cell out).
inline std::string SheetText(const std::vector<std::vector<std::string>>& lines) {
    std::string text = "{\"excel\":[";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) text += ',';
        text += '{';
        bool first = true;
        for (std::size_t c = 0; c < lines[i].size(); ++c) {
            if (lines[i][c].empty()) continue;
            if (!first) text += ',';
            first = false;
            text += "\"" + std::to_string(c + 1) + "\":\"" + lines[i][c] + "\"";
        }
        text += '}';
    }
    return text + "]}";
}

/// n empty lines.
inline std::vector<std::vector<std::string>> EmptyLines(int n) {
    return std::vector<std::vector<std::string>>(static_cast<std::size_t>(n));
}

}  // namespace rebound::test
