#pragma once

#include <functional>
#include <string>

namespace rebound {

/// The game's side of the cash-reward native class; each call is one native call through the bridge.
struct CompanySDKInterfacesFairmoon {
    static constexpr const char* NATIVE_CLASS = "com.kivo.companysdk.fairmoonsdk.KivoFairmoonSDK";
    static inline bool DidInit = false;
    /// Run right after the service was started: the game's front asks for the balances (FairmoonSDK).
    static inline std::function<void()> onInit;

    /// Starts the service for userType with the configured key and secret, then runs onInit.
    static void Init(int userType);
    static bool IsSDKReady();
    static void UpdateUserInfo(const std::string& callbackObject, const std::string& callbackMethod);
    static void UpdateCurrencyInfo(const std::string& callbackObject, const std::string& callbackMethod);
    static std::string GetCash();
    static int GetCoin();
    static std::string GetCurrencyFlag();
    static std::string GetCountry();
    static std::string GetDollarCurrencyRate();
    static std::string GetScale();
    static std::string GetLocalCurrency();
    static void LaunchEvent(int giftId, const std::string& callbackObject, const std::string& callbackMethod);
    static void OpenCashOut();
    static void OpenGiftCard();
    static bool ShowSlot(int sceneId);
};

}  // namespace rebound
