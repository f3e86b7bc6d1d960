/*
 * Wraps the cash-reward native class behind typed functions. They go through Call, which fixes the
 * class name, and the text getters add Value, which folds a missing answer into "-1" so that
 * callers test for one marker. Init starts the service from the configured credentials, marks it
 * started and then runs the onInit hook. The requests that take a callback object and method
 * return no result here; it is delivered to that object by name.
 */
#include "services/CompanySDKInterfacesFairmoon.h"

#include "engine/native/NativeBridge.h"
#include "services/CompanySDKID.h"
#include "services/GameConfig.h"

namespace rebound {
namespace {

using engine::NativeBridge;
using engine::NativeValue;
using F = CompanySDKInterfacesFairmoon;

NativeValue Text(const std::string& text) {
    return NativeValue(text);
}
NativeValue Int(int value) {
    return NativeValue(static_cast<std::int64_t>(value));
}

// Method names are matched as text, and their capitals differ ("UpdateUserInfo" but
// "updateCurrencyInfo"), so they must not be made uniform.
engine::NativeValue Call(const char* method, engine::NativeArgs args = {}) {
    return NativeBridge::CallStatic(F::NATIVE_CLASS, method, args);
}

// "-1" and nothing both mean the service has no value.
std::string Value(const char* method) {
    return engine::NativeString(Call(method), "-1");
}

}  // namespace

void F::Init(int userType) {
    const engine::Config& config = GameConfig::Instance();
    const std::string& key = config.GetString(GameConfig::CASH_KEY);
    const std::string& secret = config.GetString(GameConfig::CASH_SECRET);
    // The native method takes ten positional arguments; key and secret appear twice, as the fifth
    // and sixth and again as the ninth and tenth.
    Call("init", {Text(CompanySDKID::CidString), Text(CompanySDKID::DataChannelString),
                  Int(CompanySDKID::IDForProtocol105), Int(userType), Text(key), Text(secret),
                  NativeValue(false), NativeValue(false), Text(key), Text(secret)});
    // Set before the hook runs, so code called from onInit already sees the service as started.
    DidInit = true;
    if (onInit) onInit();
}

bool F::IsSDKReady() {
    return engine::NativeBool(Call("isSDKReady"));
}

void F::UpdateUserInfo(const std::string& callbackObject, const std::string& callbackMethod) {
    Call("UpdateUserInfo", {Text(callbackObject), Text(callbackMethod)});
}

void F::UpdateCurrencyInfo(const std::string& callbackObject, const std::string& callbackMethod) {
    Call("updateCurrencyInfo", {Text(callbackObject), Text(callbackMethod)});
}

std::string F::GetCash() {
    return Value("GetCash");
}
int F::GetCoin() {
    // Uses -1 as the integer counterpart of the "-1" text: no value, as distinct from a balance of
    // 0.
    return static_cast<int>(engine::NativeInt(Call("GetCoin"), -1));
}
std::string F::GetCurrencyFlag() {
    return Value("GetCurrencyFlag");
}
std::string F::GetCountry() {
    return Value("getCountry");
}
std::string F::GetDollarCurrencyRate() {
    return Value("getDollarCurrencyRate");
}
std::string F::GetScale() {
    return Value("getScale");
}
std::string F::GetLocalCurrency() {
    return Value("getLocalCurrency");
}

void F::LaunchEvent(int giftId, const std::string& callbackObject, const std::string& callbackMethod) {
    Call("launchEvent", {Int(giftId), Text(callbackObject), Text(callbackMethod)});
}

void F::OpenCashOut() {
    Call("openCashOut");
}
void F::OpenGiftCard() {
    Call("openGiftCard");
}
bool F::ShowSlot(int sceneId) {
    return engine::NativeBool(Call("showSlot", {Int(sceneId)}));
}

}  // namespace rebound
