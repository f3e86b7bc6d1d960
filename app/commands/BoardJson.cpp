/*
 * Turns a running game's board into one JSON object: board-wide counters first, then an entry for
 * each occupied cell, scanned row by row. The ordered JSON type keeps keys in the order they are
 * assigned, so moving a line in BoardToJson changes the output.
 */
#include "app/commands/BoardJson.h"

#include <array>

#include "board/Brick.h"
#include "board/BrickGame.h"
#include "board/bricks/GearBrick.h"
#include "engine/core/Node.h"

namespace rebound {
namespace {

// Gives the first palette position whose colour equals the brick's current one. -1 stands both for
// a brick without a number label and for a colour outside the palette.
int ColorIndexOf(const Brick& brick) {
    if (!brick.HasNumberLabel()) return -1;
    const auto& colors = BrickGameBase::BRICK_COLORS;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        if (colors[i] == brick.mCurrentColor) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

std::string_view GameStateName(GameState state) {
    static constexpr std::array<std::string_view, 8> kNames = {
        "Ready", "Aiming", "Shootting", "MoveDown", "GameOver", "Completed", "Pause", "Last"};
    // The enum value is the table position, so the names must follow the order of the enumerators;
    // 8 or more reads as "Last".
    const auto index = static_cast<std::size_t>(state);
    return index < kNames.size() ? kNames[index] : "Last";
}

std::string_view GameModeName(GameMode mode) {
    static constexpr std::array<std::string_view, 4> kNames = {"Normal", "OneShoot", "Classic", "Last"};
    const auto index = static_cast<std::size_t>(mode);
    return index < kNames.size() ? kNames[index] : "Last";
}

nlohmann::ordered_json BoardToJson(BrickGame& game) {
    nlohmann::ordered_json out;
    out["mode"] = GameModeName(game.mGameMode);
    out["rows"] = game.GridRowCount();
    out["cols"] = game.m_Cols;
    out["visibleRowsTop"] = game.mVisibleRowsTop;
    out["brickRestCount"] = game.mBrickRestCount;
    out["brickNumberMax"] = game.mBrickNumberMax;
    out["emissionX"] = game.mEmissionX;
    nlohmann::ordered_json bricks = nlohmann::ordered_json::array();
    for (int r = 0; r < game.GridRowCount(); ++r) {
        for (int c = 0; c < game.m_Cols; ++c) {
            Brick* brick = game.BrickAt(r, c);
            // Empty cells are left out, so a brick's place comes from row and col, not from its
            // position in the array.
            if (!brick) continue;
            nlohmann::ordered_json b;
            b["row"] = r;
            b["col"] = c;
            b["type"] = static_cast<int>(brick->m_Type);
            b["typeName"] = BrickTypeName(brick->m_Type);
            b["number"] = brick->m_Number;
            b["name"] = brick->GetNode().Name();
            b["active"] = brick->GetNode().ActiveSelf();
            b["colorIndex"] = ColorIndexOf(*brick);
            // The gearOpen key is written for gear bricks alone; other entries lack it.
            if (const auto* gear = dynamic_cast<const GearBrick*>(brick)) b["gearOpen"] = gear->IsOpen();
            bricks.push_back(std::move(b));
        }
    }
    out["bricks"] = std::move(bricks);
    return out;
}

}  // namespace rebound
