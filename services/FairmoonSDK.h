#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace rebound {

/// The game's front of the cash-reward service: it mirrors the service's balances and currency data into
/// the player store and turns the service's answers (messages to the node "FairmoonSDK") into callbacks.
/// Made under the scene root on first use.
class FairmoonSDK : public engine::Component {
public:
    static constexpr const char* NODE_NAME = "FairmoonSDK";
    static constexpr const char* CASH_KEY = "FairmoonSDK.LocalFairmoonCash";
    static constexpr const char* COIN_KEY = "FairmoonSDK.LocalFairmoonCoin";
    static constexpr const char* CURRENCY_FLAG_KEY = "FairmoonSDK.LocalFairmoonCurrencyFlag";
    static constexpr const char* COUNTRY_KEY = "FairmoonSDK.LocalFairmoonCountry";
    static constexpr const char* DOLLAR_RATE_KEY = "FairmoonSDK.KeyLocalFairmoonDollarCurrencyRate";
    static constexpr const char* SCALE_KEY = "FairmoonSDK.KeyLocalFairmoonScale";
    static constexpr const char* LOCAL_CURRENCY_KEY = "FairmoonSDK.KeyLocalFairmoonLocalCurrency";

    struct RewardInCustomEvent {
        /// 4 means cash.
        int RewardType = 0;
        std::string RewardContent;
    };

    static FairmoonSDK* Instance();
    static void ResetForTests();
    ~FairmoonSDK() override;

    std::function<void(bool)> OnUpdateUserInfoFinishAction;
    std::function<void(bool)> OnUpdateCurrencyInfoFinishAction;
    std::function<void(bool, const RewardInCustomEvent&)> OnLaunchEventFinishAction;

    /// After 0.1 s of game time, asks for the balances and the currency data.
    void Init();
    void UpdateUserInfo(std::function<void(bool)> cb);
    void UpdateCurrencyInfo(std::function<void(bool)> cb);
    void LaunchEvent(int sequence, std::function<void(bool, const RewardInCustomEvent&)> cb);

    void OnUpdateUserInfoFinish(const std::string& result);
    void OnUpdateCurrencyInfoFinish(const std::string& result);
    void OnLaunchEventFinish(const std::string& result);
    /// The application has the focus again: the balances are asked for anew when the service is ready.
    void OnApplicationFocus();

    static std::string GetCash(const std::string& fallback = "0");
    static int GetCoin(int fallback = 0);
    static std::string GetCurrencyFlag(const std::string& fallback = "$");
    static std::string GetCountry(const std::string& fallback = "US");
    static std::string GetDollarCurrencyRate(const std::string& fallback = "1");
    static std::string GetScale(const std::string& fallback = "1");
    static std::string GetLocalCurrency(const std::string& fallback = "1");

private:
    engine::Routine InitLater();
    static inline FairmoonSDK* sInstance = nullptr;
};

}  // namespace rebound
