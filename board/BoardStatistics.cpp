/*
 * Sends a board event to the statistics bridge, always under IDForProtocol103, copying each view
 * into its own string so the bridge does not depend on the caller's buffers.
 */
#include "board/BoardStatistics.h"

#include <string>

#include "services/CompanySDKID.h"
#include "services/CompanySDKInterfaces.h"

namespace rebound {

void BoardStatistics::Upload103Statistics(std::string_view operationCode, std::string_view statisticsObject,
                                          std::string_view entrance, std::string_view tabId) {
    CompanySDKInterfaces::Statistics::Upload103Statistics(
        CompanySDKID::IDForProtocol103, std::string(operationCode), std::string(statisticsObject),
        std::string(entrance), std::string(tabId));
}

}  // namespace rebound
