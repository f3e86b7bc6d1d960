#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace rebound {

class BrickGame;

/// The tag levels: levels on which a player of the cash-reward audience gets a marked brick whose break
/// earns a bonus at settlement. Read from the sheet "Level_Tag_Sheet1", one element {"level": id} each.
class NewLevelConfig {
public:
    static constexpr std::string_view SHEET = "Level_Tag_Sheet1";
    /// The player-data flag of the cash-reward audience.
    static constexpr std::string_view CASH_REWARD_USER_KEY = "fairmoon_user";

    static NewLevelConfig& Instance();

    /// Replaces levelTagList with the sheet's levels. A missing or unreadable sheet leaves the list
    /// empty; an element whose "level" is not a decimal integer is left out. Each fault is logged once.
    void Init();
    /// Whether lv is a tag level for this player: never outside the cash-reward audience.
    bool IsTagLv(int lv) const;

    /// The "level" of one element, read as its text: a JSON integer or a text holding a decimal integer
    /// (12 and "12" are one level); none for 12.5, "", "twelve", a missing key or a non-object.
    static std::optional<int> ReadTagLevel(const nlohmann::json& element);

    /// Gives the board its tag-level rule: a tag level for this player that is not passed yet (fewer
    /// levels passed than its id) gets a tag brick at game start.
    static void InstallTagRule(BrickGame& game);

    /// An empty list; for tests.
    static void ResetForTests();

    /// Level ids in sheet order.
    std::vector<int> levelTagList;
};

}  // namespace rebound
