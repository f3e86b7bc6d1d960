/*
 * Tells which levels are guided and where a guide line ends. The level's name leads to an index
 * through a built-in table, and the index leads to an x position in a content sheet.
 * AimingLine::StartGuideLine asks in that order and shows no guide line when either step finds
 * nothing.
 */
#include "board/aiming/GuideLevels.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "ui/ResourceManager.h"

namespace rebound {
namespace {

// This list is separate from END_INDEX, which also holds 10019, 10256 and 10257; those have an end
// point, yet HasKey is false for them.
constexpr std::array<std::string_view, 11> GUIDED = {
    "20001_Sheet1", "10001_Sheet1", "10003_Sheet1", "10021_Sheet1", "10023_Sheet1", "10004_Sheet1",
    "20024_Sheet1", "10043_Sheet1", "10241_Sheet1", "20242_Sheet1", "10227_Sheet1"};

// Two layouts share an end point: 10257 is drawn like 10019.
constexpr std::array<std::pair<std::string_view, int>, 14> END_INDEX = {{{"20001_Sheet1", 0},
                                                                         {"10019_Sheet1", 1},
                                                                         {"10256_Sheet1", 2},
                                                                         {"10001_Sheet1", 3},
                                                                         {"10003_Sheet1", 4},
                                                                         {"10021_Sheet1", 5},
                                                                         {"10023_Sheet1", 6},
                                                                         {"10004_Sheet1", 7},
                                                                         {"20024_Sheet1", 8},
                                                                         {"10043_Sheet1", 9},
                                                                         {"10241_Sheet1", 10},
                                                                         {"20242_Sheet1", 11},
                                                                         {"10227_Sheet1", 12},
                                                                         {"10257_Sheet1", 1}}};

}  // namespace

bool GuideLevels::HasKey(std::string_view levelName) {
    return std::find(GUIDED.begin(), GUIDED.end(), levelName) != GUIDED.end();
}

int GuideLevels::GetGuideLinePosIndex(std::string_view levelName) {
    // Names must match exactly. An index has to stay below END_COUNT, since the aiming line
    // creates that many end points.
    for (const auto& [name, index] : END_INDEX) {
        if (name == levelName) return index;
    }
    return -1;
}

std::optional<float> GuideLevels::EndX(int index) {
    nlohmann::json rows;
    try {
        rows = ResourceManager::LoadSheet(SHEET);
    } catch (const std::runtime_error& error) {
        // A sheet that cannot be loaded ends like a missing row, with a warning and no position.
        engine::Log::Warning("GuideLevels {}", error.what());
        return std::nullopt;
    }
    for (const nlohmann::json& row : rows) {
        if (!row.is_object()) continue;
        const auto id = row.find("id");
        const auto x = row.find("x");
        // Types are checked before get, which throws on a mismatch such as a text id, so one
        // malformed row does not stop the search.
        if (id == row.end() || x == row.end() || !id->is_number_integer() || !x->is_number()) continue;
        // The first row with the id wins if there are duplicates.
        if (id->get<int>() == index) return x->get<float>();
    }
    return std::nullopt;
}

}  // namespace rebound
