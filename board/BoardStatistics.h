#pragma once

#include <string_view>

namespace rebound {

/// The board's statistics reports. They only reach the log until the statistics service exists.
class BoardStatistics {
public:
    static void Upload103Statistics(std::string_view operationCode, std::string_view statisticsObject,
                                    std::string_view entrance, std::string_view tabId);
    static void GemsGet(int num, int type);
    static void GemsExpend(int type, int itemId, int level);
};

}  // namespace rebound
