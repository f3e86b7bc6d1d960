#include "services/GemsStatisticsHelper.h"

#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace rebound {
namespace {

void Upload103(std::string_view operationCode, int statisticsObject, std::string_view entrance, int tabId) {
    engine::Log::Info("GemsStatisticsHelper 103 op={} object={} entrance={} tab={}", operationCode,
                      statisticsObject, entrance, tabId);
}

}  // namespace

void GemsStatisticsHelper::GemsGet(int num, int type) {
    Upload103("bricks_gems_get", num, "", type);
}

void GemsStatisticsHelper::GemsExpend(int type, int itemType, int level) {
    Upload103("bricks_gems_expend", type, std::to_string(itemType), level);
}

void GemsStatisticsHelper::GemsLack(int type, int itemType, int level) {
    Upload103("bricks_gems_lack", type, std::to_string(itemType), level);
}

}  // namespace rebound
