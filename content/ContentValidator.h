#pragma once

#include <string>
#include <vector>

namespace rebound {

/// The outcome of checking the content sheets: one line per problem, each naming the file and the row.
struct ContentReport {
    std::vector<std::string> problems;
    /// One line: what was checked.
    std::string summary;

    bool Ok() const { return problems.empty(); }
};

/// Checks every content sheet under the resource store's root "Excel2Json/": the six tables, the tag-level
/// sheet and the layout sheet of every level. It looks for unreadable sheets and rows, repeated ids, broken
/// references (an item button's item row, an item's skill, a shop skin's skin row, a level's layout sheet, a
/// tag level's level), level ids that do not run 1..N, a first level that is not on the first aim guide's
/// sheet, two levels on one layout sheet, a level whose stated `bricks` disagrees with its sheet, effect
/// kinds outside 1..11, effect parameters the effect does not take, and the layout faults of
/// CheckLayoutLines, besides a layout with nothing to clear. The game's own tables are not touched. While it
/// runs the engine log is captured, and it goes back to its default output after.
ContentReport ValidateContent();

}  // namespace rebound
