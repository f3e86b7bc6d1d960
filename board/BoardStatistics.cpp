#include "board/BoardStatistics.h"

#include "engine/core/Log.h"

namespace rebound {

void BoardStatistics::Upload103Statistics(std::string_view operationCode, std::string_view statisticsObject,
                                          std::string_view entrance, std::string_view tabId) {
    engine::Log::Info("BoardStatistics 103 op={} object={} entrance={} tab={}", operationCode,
                      statisticsObject, entrance, tabId);
}

void BoardStatistics::GemsGet(int num, int type) {
    engine::Log::Info("BoardStatistics gems get {} type={}", num, type);
}

void BoardStatistics::GemsExpend(int type, int itemId, int level) {
    engine::Log::Info("BoardStatistics gems expend type={} item={} level={}", type, itemId, level);
}

}  // namespace rebound
