/*
 * Turns each gem event into one protocol-103 upload through a shared helper that converts the
 * numeric fields to decimal text.
 */
#include "services/GemsStatisticsHelper.h"

#include <string>

#include "services/CompanySDKID.h"
#include "services/CompanySDKInterfaces.h"

namespace rebound {
namespace {

void Upload103(const std::string& operationCode, int statisticsObject, const std::string& entrance,
               int tabId) {
    CompanySDKInterfaces::Statistics::Upload103Statistics(CompanySDKID::IDForProtocol103, operationCode,
                                                          std::to_string(statisticsObject), entrance,
                                                          std::to_string(tabId));
}

}  // namespace

// The source code travels in the last field here, whereas the other two reports put their code
// first: GemsGet(50, 3) sends "50", "", "3", and GemsExpend(2, 7, 15) sends "2", "7", "15".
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
