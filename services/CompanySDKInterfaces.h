#pragma once

#include <string>
#include <vector>

namespace rebound {

/// The game's side of the maker's native classes: each call resolves its native class anew through the
/// native bridge and makes exactly one native call. Main thread only; nothing here waits for an answer.
struct CompanySDKInterfaces {
    struct Statistics {
        static constexpr const char* NATIVE_CLASS = "com.kivo.companysdk.statistic.KivoStatisticsManager";
        static inline bool DidInit = false;

        /// The argument is not passed on.
        static void Init(const std::string& appid);
        static void Upload103Statistics(int funID, const std::string& operationCode,
                                        const std::string& statisticsObject, const std::string& entrance,
                                        const std::string& tabId);
        static void Upload105Statistics(int funID, const std::string& operationCode,
                                        const std::string& statisticsObject, const std::string& entrance,
                                        const std::string& tabId, const std::string& relatedObject,
                                        const std::string& adid);
        static void Upload19Statistics(bool isNewUser, const std::string& channel);
    };

    struct ABTest {
        static constexpr const char* NATIVE_CLASS = "com.kivo.companysdk.abtest.KivoABTestManager";

        static void Init(int cid, int cid2);
        /// The answer comes later as the message callbackMethod to the scene object callbackObject.
        static void Fectch(const std::string& callbackObject, const std::string& callbackMethod,
                           const std::vector<int>& sids, int userType, const std::string& channel);
        static bool ContainsKey(const std::string& key);
        static std::string GetStringCfgValue(const std::string& key);
    };

    struct BuySDK {
        static constexpr const char* NATIVE_CLASS = "com.kivo.companysdk.buysdk.KivoBuySDKManager";

        static void Init(int funId, const std::string& cid, const std::string& productKey,
                         const std::string& accessKey, bool isOldUserWithoutBuySDK);
        static std::string GetChannel();
        /// -1 until the install-channel service has determined it.
        static int GetUserType();
    };

    /// The maker's utility class: the feedback mail.
    struct KivoUtil {
        static constexpr const char* NATIVE_CLASS = "com.kivo.util.Util";

        /// Opens the device's mail composer with these fields and the device's common information.
        static void sendEmailWithCommonInfo(const std::string& address, const std::string& subject,
                                            const std::string& additionalInfo);
    };

    /// The install-attribution service, given its developer key at start.
    struct Attribution {
        static constexpr const char* NATIVE_CLASS = "com.rebound.attribution.Attribution";

        static void Init(const std::string& developerKey);
    };

    /// The analytics service's design events (the A/B group report) and level progression events.
    struct Analytics {
        static constexpr const char* NATIVE_CLASS = "com.rebound.analytics.Analytics";
        static constexpr const char* COMPLETE = "complete";
        static constexpr const char* FAIL = "fail";

        static void Init();
        static void DesignEvent(const std::string& eventId);
        /// A level ended with status COMPLETE or FAIL; level is the level id as text.
        static void ProgressionEvent(const std::string& status, const std::string& level);
    };
};

}  // namespace rebound
