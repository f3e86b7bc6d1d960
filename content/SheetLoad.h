#pragma once

#include <string>
#include <vector>

namespace rebound {

/// A fault in a content sheet: what the loader skipped or read with a default. The game logs it and goes
/// on; the content validator reports it as an error.
struct SheetProblem {
    /// 1-based position of the row in the sheet's "excel" array; 0 for the sheet as a whole.
    int row = 0;
    std::string message;
};

/// What one sheet load did.
struct SheetLoad {
    /// False when the sheet was missing or unreadable and the table was left as it was.
    bool loaded = false;
    std::vector<SheetProblem> problems;
    /// The sheet row of each row the table kept, in table order, so a later check can name its row.
    std::vector<int> rowNumbers;
};

}  // namespace rebound
