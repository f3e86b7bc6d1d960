#pragma once

#include <nlohmann/json.hpp>

namespace rebound {

class GameMain;

/// What the player sees, as one JSON object: the time, the layer stack, the current layer, whether a
/// transition runs, the gems, the board (or null when the game screen is not in the stack), and the
/// visible buttons and texts in draw order. Rectangles are in canvas units from the top-left corner, y
/// down, as the pixels of a screenshot.
nlohmann::ordered_json DumpUi(GameMain& root, double time);

}  // namespace rebound
