#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

#include "board/BrickType.h"

namespace rebound {

class BrickGame;

std::string_view GameStateName(GameState state);
std::string_view GameModeName(GameMode mode);

/// The board as dump-board prints it: counters, then the bricks by row and column.
nlohmann::ordered_json BoardToJson(BrickGame& game);

}  // namespace rebound
