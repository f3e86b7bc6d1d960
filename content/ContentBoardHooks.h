#pragma once

#include <memory>
#include <optional>

#include "board/BoardLevels.h"
#include "board/SkillBase.h"

namespace rebound {

/// What the board asks of the content tables, answered from the loaded tables. The board cannot include
/// content/, so Install hands these answers to its hooks (BoardContent, BoardLevels).
class ContentBoardHooks {
public:
    ContentBoardHooks() = delete;

    static void Install();
    /// Takes the answers back out; the board then runs on its built-in defaults.
    static void Uninstall();

    /// The skill of the passive item row whose id is this template type, or none (no row, an active row,
    /// or a row whose skill is 0 or not in the skill table).
    static std::unique_ptr<SkillBase> PassiveSkillFor(int brickType);
    /// A type without an item row counts for the game; a type with one counts only when its affectGame is 1.
    static bool IsAffectGame(int brickType);
    /// The level row as the board needs it, or none for an id the level table lacks.
    static std::optional<BoardLevelRow> FindLevel(int levelId);
    /// A gift of the obtain-item brick: adds it without the popup; false when the item table lacks the id.
    static bool AddObtainedItem(int itemId, int num);
};

}  // namespace rebound
