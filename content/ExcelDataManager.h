#pragma once

namespace rebound {

/// Loads every content table once at start-up and connects the board to them.
class ExcelDataManager {
public:
    static ExcelDataManager& Instance();

    /// Loads the tables in the order items, skills, effects, levels, ball skins, shop, then installs the
    /// board's content hooks (passive skills, the affectGame rule, the level rows). A sheet that is
    /// missing or unreadable leaves its table empty and the game goes on (each fault logged once).
    void Init();

    /// Empties every table and takes the board hooks out; for tests.
    static void ResetForTests();
};

}  // namespace rebound
