#pragma once

#include <string_view>

namespace rebound {

/// The board's protocol-103 game events, sent through the statistics bridge with the game-event
/// function id. Gem statistics go through GemsStatisticsHelper like every other gem change.
class BoardStatistics {
public:
    static void Upload103Statistics(std::string_view operationCode, std::string_view statisticsObject,
                                    std::string_view entrance, std::string_view tabId);
};

}  // namespace rebound
