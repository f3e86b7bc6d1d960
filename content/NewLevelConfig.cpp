/*
 * Holds the list of tag levels and decides which levels a board marks for this player. Init fills
 * the list, IsTagLv tests it together with the audience flag, and InstallTagRule gives a board a
 * callback that adds the player's progress. The callback consults the list when it is called, so a
 * later Init also reaches boards that already have the rule.
 */
#include "content/NewLevelConfig.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

#include "board/BrickGame.h"
#include "content/DecimalText.h"
#include "content/SheetLoad.h"
#include "engine/core/Log.h"
#include "services/GameData.h"
#include "ui/ResourceManager.h"

namespace rebound {

NewLevelConfig& NewLevelConfig::Instance() {
    static NewLevelConfig instance;
    return instance;
}

std::optional<int> NewLevelConfig::ReadTagLevel(const nlohmann::json& element) {
    if (!element.is_object()) return std::nullopt;
    const auto value = element.find("level");
    if (value == element.end()) return std::nullopt;
    // Goes through the integer's text so that ParseDecimal sets the same limits for both forms.
    if (value->is_number_integer()) return ParseDecimal(value->dump());
    if (value->is_string()) return ParseDecimal(value->get<std::string>());
    return std::nullopt;
}

void NewLevelConfig::Init() {
    std::vector<SheetProblem> problems;
    // Cleared before the load, so a sheet that fails to load does not leave the levels of an
    // earlier Init in place.
    levelTagList.clear();
    try {
        const nlohmann::json rows = ResourceManager::LoadSheet(SHEET);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (const std::optional<int> level = ReadTagLevel(rows[i])) {
                levelTagList.push_back(*level);
            } else {
                problems.push_back({static_cast<int>(i) + 1, "\"level\" is not a decimal integer; left out"});
            }
        }
    } catch (const ResourceNotFoundError& error) {
        problems.push_back({0, error.what()});
    } catch (const ResourceFormatError& error) {
        problems.push_back({0, error.what()});
    }
    for (const SheetProblem& problem : problems) {
        engine::Log::Warning("NewLevelConfig {} row {}: {}", SHEET, problem.row, problem.message);
    }
}

bool NewLevelConfig::IsTagLv(int lv) const {
    // The flag is read on every call, so a change to it counts from the next question on.
    if (!GameData::GetInstance().GetBool(CASH_REWARD_USER_KEY, false)) return false;
    return std::find(levelTagList.begin(), levelTagList.end(), lv) != levelTagList.end();
}

void NewLevelConfig::InstallTagRule(BrickGame& game) {
    game.isTagLevelToMark = [&game](int levelId) {
        // With 11 levels passed, tag level 12 is marked; once 12 are passed it no longer is.
        return Instance().IsTagLv(levelId) && game.mPassLevelData.PassedCount() < levelId;
    };
}

void NewLevelConfig::ResetForTests() {
    Instance().levelTagList.clear();
}

}  // namespace rebound
