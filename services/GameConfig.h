#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/Config.h"

namespace rebound {

/// The game's settings: ids, credentials, hosts and the behaviour of the desktop stand-ins of the
/// device services, with built-in defaults that a --config file overrides. Every key is listed in
/// services/README.md; the names below are the keys of the file.
class GameConfig {
public:
    GameConfig() = delete;

    // Application root.
    static constexpr const char* SHOW_LOG = "showLog";
    static constexpr const char* SHOW_NETWORK_FAIL = "showNetWorkFail";
    // Credentials and ids (placeholders of the right shape by default).
    static constexpr const char* PRODUCT_KEY = "productKey";
    static constexpr const char* ACCESS_KEY = "accessKey";
    static constexpr const char* CASH_KEY = "cashRewardKey";
    static constexpr const char* CASH_SECRET = "cashRewardSecret";
    static constexpr const char* ATTRIBUTION_KEY = "attributionKey";
    static constexpr const char* ADS_APP_ID = "adsAppId";
    static constexpr const char* ADS_UNIT_ID = "adsUnitId";
    static constexpr const char* ADS_CHANNEL_APP_ID = "adsChannelAppId";
    static constexpr const char* ADS_CHANNEL_UNIT_ID = "adsChannelUnitId";
    static constexpr const char* ADS_PLACEMENT = "adsMediationPlacement";
    // Pages and addresses of the settings and rating dialogs.
    static constexpr const char* PRODUCT_NAME = "productName";
    static constexpr const char* SUPPORT_ADDRESS = "supportAddress";
    static constexpr const char* TERMS_PAGE = "termsOfUsePage";
    static constexpr const char* PRIVACY_PAGE = "privacyPolicyPage";
    static constexpr const char* STORE_PAGE = "storePage";
    // Time server.
    static constexpr const char* TIME_SERVER = "timeServer";
    static constexpr const char* TIME_SERVER_CA = "timeServerCa";
    // Desktop stand-ins.
    static constexpr const char* ADS_FILL_RATE = "adsFillRate";
    static constexpr const char* ADS_LOAD_DELAY = "adsLoadDelay";
    static constexpr const char* ADS_VIDEO_SECONDS = "adsVideoSeconds";
    static constexpr const char* AB_ANSWERS = "abAnswers";
    static constexpr const char* AB_ANSWER_DELAY = "abAnswerDelay";
    static constexpr const char* AB_STATUS = "abStatus";
    static constexpr const char* AB_VALUES = "abValues";
    static constexpr const char* INSTALL_CHANNEL = "installChannel";
    static constexpr const char* USER_TYPE = "userType";
    static constexpr const char* USER_TYPE_DELAY = "userTypeDelay";
    static constexpr const char* CASH_READY = "cashRewardReady";
    static constexpr const char* CASH_COUNTRY = "cashRewardCountry";
    static constexpr const char* CASH_CURRENCY_FLAG = "cashRewardCurrencyFlag";
    static constexpr const char* CASH_DOLLAR_RATE = "cashRewardDollarRate";
    static constexpr const char* CASH_ANSWER_DELAY = "cashRewardAnswerDelay";

    /// The process-wide settings; the built-in defaults until Load.
    static engine::Config& Instance();
    /// Applies a configuration file over the defaults; none keeps the defaults. Throws
    /// engine::ConfigError with one line on a file that cannot be used.
    static void Load(const std::optional<std::filesystem::path>& file);
    /// Back to the built-in defaults; for tests.
    static void ResetForTests();
};

}  // namespace rebound
