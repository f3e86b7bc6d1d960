/*
 * Keeps a copy of the reward service's balances and currency data in GameData and relays its
 * answers to callers. A request stores the caller's callback and names this component's node and a
 * handler; the native side later sends its result as a message, which the MessageTarget on that
 * node routes to the handler. The update handlers then read the values from the native class,
 * store the valid ones and call back. The getters at the end read only GameData, so they never
 * wait for the service.
 */
#include "services/FairmoonSDK.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/native/MessageTarget.h"
#include "engine/routine/ComponentRoutines.h"
#include "services/CompanySDKInterfacesFairmoon.h"
#include "services/GameData.h"

namespace rebound {
namespace {

using Native = CompanySDKInterfacesFairmoon;

// A decimal number the service reported that is above 0; "-1", empty and text that is no number are not.
bool Positive(const std::string& text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && value > 0.0;
}

// For texts that are not numbers, such as a country, where only the "no value" marker can be ruled
// out.
bool Usable(const std::string& text) {
    return !text.empty() && text != "-1";
}

// Keeps empty fields, so positions stay stable: "a,,b" gives three fields, and empty text gives
// one empty field.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == separator) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

}  // namespace

FairmoonSDK* FairmoonSDK::Instance() {
    if (sInstance) return sInstance;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::Node& node = scene->Root().CreateChild(NODE_NAME);
    FairmoonSDK* sdk = &node.AddComponent<FairmoonSDK>();
    // The target sits on the node whose name the requests pass, and the names registered here must
    // equal the method names they pass; otherwise an answer finds no handler.
    auto& target = node.AddComponent<engine::MessageTarget>();
    target.On("OnUpdateUserInfoFinish", [sdk](const std::string& r) { sdk->OnUpdateUserInfoFinish(r); });
    target.On("OnUpdateCurrencyInfoFinish",
              [sdk](const std::string& r) { sdk->OnUpdateCurrencyInfoFinish(r); });
    target.On("OnLaunchEventFinish", [sdk](const std::string& r) { sdk->OnLaunchEventFinish(r); });
    sInstance = sdk;
    return sInstance;
}

void FairmoonSDK::ResetForTests() {
    sInstance = nullptr;
}

FairmoonSDK::~FairmoonSDK() {
    if (sInstance == this) sInstance = nullptr;
}

void FairmoonSDK::Init() {
    engine::StartRoutine(*this, InitLater());
}

// Neither request has a callback; their purpose is to refresh the stored values shortly after the
// start.
engine::Routine FairmoonSDK::InitLater() {
    co_await engine::WaitSeconds{0.1f};
    UpdateUserInfo(nullptr);
    UpdateCurrencyInfo(nullptr);
}

void FairmoonSDK::UpdateUserInfo(std::function<void(bool)> cb) {
    // Stored before the native call, so the callback is in place however soon the answer comes.
    // There is one slot: a second request before the answer replaces the first callback, which is
    // then never called.
    OnUpdateUserInfoFinishAction = std::move(cb);
    Native::UpdateUserInfo(NODE_NAME, "OnUpdateUserInfoFinish");
}

void FairmoonSDK::UpdateCurrencyInfo(std::function<void(bool)> cb) {
    OnUpdateCurrencyInfoFinishAction = std::move(cb);
    Native::UpdateCurrencyInfo(NODE_NAME, "OnUpdateCurrencyInfoFinish");
}

void FairmoonSDK::LaunchEvent(int sequence, std::function<void(bool, const RewardInCustomEvent&)> cb) {
    OnLaunchEventFinishAction = std::move(cb);
    Native::LaunchEvent(sequence, NODE_NAME, "OnLaunchEventFinish");
}

void FairmoonSDK::OnUpdateUserInfoFinish(const std::string& result) {
    const bool success = result == "1";
    if (success) {
        GameData& data = GameData::GetInstance();
        // A value that fails its check is skipped on its own, so the one stored earlier stays and
        // the other values are still updated.
        if (const std::string cash = Native::GetCash(); Positive(cash)) data.SetString(CASH_KEY, cash);
        if (const int coin = Native::GetCoin(); coin > 0) data.SetInt(COIN_KEY, coin);
        if (std::string country = Native::GetCountry(); Usable(country)) {
            std::transform(country.begin(), country.end(), country.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            data.SetString(COUNTRY_KEY, country);
        }
        if (const std::string flag = Native::GetCurrencyFlag(); Usable(flag))
            data.SetString(CURRENCY_FLAG_KEY, flag);
    }
    // The callback is moved out and its slot cleared before the call, so a callback may start the
    // next update and its new callback is not wiped. The explicit null is needed because a
    // moved-from std::function is in an unspecified state. The callback also runs on failure, with
    // false.
    if (auto cb = std::move(OnUpdateUserInfoFinishAction)) {
        OnUpdateUserInfoFinishAction = nullptr;
        cb(success);
    }
}

void FairmoonSDK::OnUpdateCurrencyInfoFinish(const std::string& result) {
    const bool success = result == "1";
    if (success) {
        GameData& data = GameData::GetInstance();
        if (const std::string rate = Native::GetDollarCurrencyRate(); Positive(rate))
            data.SetString(DOLLAR_RATE_KEY, rate);
        if (const std::string scale = Native::GetScale(); Positive(scale)) data.SetString(SCALE_KEY, scale);
        if (const std::string local = Native::GetLocalCurrency(); Positive(local))
            data.SetString(LOCAL_CURRENCY_KEY, local);
        // Logs through the getters, so it shows the values now in effect, including older ones
        // kept because the new answer failed its check.
        engine::Log::Info("FairmoonSDK currency country={} rate={} scale={} local={}", GetCountry(),
                          GetDollarCurrencyRate(), GetScale(), GetLocalCurrency());
    }
    if (auto cb = std::move(OnUpdateCurrencyInfoFinishAction)) {
        OnUpdateCurrencyInfoFinishAction = nullptr;
        cb(success);
    }
}

void FairmoonSDK::OnLaunchEventFinish(const std::string& result) {
    if (!OnLaunchEventFinishAction) return;
    // The callback stays: the service may answer more than once.
    const auto cb = OnLaunchEventFinishAction;
    // The second field is the reward type and the third is passed on as text: "7,3,0.50" gives
    // type 3 and "0.50". The first field is not used.
    const std::vector<std::string> fields = Split(result, ',');
    int rewardType = 0;
    const bool readable =
        fields.size() >= 3 &&
        std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), rewardType).ec == std::errc();
    // An answer that cannot be read is a failed gift, like "0", rather than a reward of type 0.
    if (result == "0" || !readable) {
        cb(false, {});
        return;
    }
    cb(true, {rewardType, fields[2]});
}

void FairmoonSDK::OnApplicationFocus() {
    // Coming back to the game refreshes the balances, but only once the service says it is ready.
    // Passing no callback also clears one still waiting for a user-info answer.
    if (Native::IsSDKReady()) UpdateUserInfo(nullptr);
}

// Like the getters below, returns the fallback as long as no valid value has been stored under its
// key.
std::string FairmoonSDK::GetCash(const std::string& fallback) {
    return GameData::GetInstance().GetString(CASH_KEY, fallback);
}
int FairmoonSDK::GetCoin(int fallback) {
    return GameData::GetInstance().GetInt(COIN_KEY, fallback);
}
std::string FairmoonSDK::GetCurrencyFlag(const std::string& fallback) {
    return GameData::GetInstance().GetString(CURRENCY_FLAG_KEY, fallback);
}
std::string FairmoonSDK::GetCountry(const std::string& fallback) {
    return GameData::GetInstance().GetString(COUNTRY_KEY, fallback);
}
std::string FairmoonSDK::GetDollarCurrencyRate(const std::string& fallback) {
    return GameData::GetInstance().GetString(DOLLAR_RATE_KEY, fallback);
}
std::string FairmoonSDK::GetScale(const std::string& fallback) {
    return GameData::GetInstance().GetString(SCALE_KEY, fallback);
}
std::string FairmoonSDK::GetLocalCurrency(const std::string& fallback) {
    return GameData::GetInstance().GetString(LOCAL_CURRENCY_KEY, fallback);
}

}  // namespace rebound
