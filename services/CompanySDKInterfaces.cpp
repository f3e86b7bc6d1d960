/*
 * Packs C++ arguments into native values and unpacks native answers into C++ types, so callers see
 * neither the bridge nor its value type. Text and Int do the packing, while the engine's
 * NativeBool, NativeString and NativeInt do the unpacking. Inside a member, NATIVE_CLASS resolves
 * to the constant of the struct it belongs to, which is how the similar "init" calls reach
 * different native classes. Arguments are positional, so their order in each list is a contract
 * with the native method.
 */
#include "services/CompanySDKInterfaces.h"

#include "engine/native/NativeBridge.h"

namespace rebound {
namespace {

using engine::NativeArgs;
using engine::NativeBridge;
using engine::NativeValue;

NativeValue Text(const std::string& text) {
    return NativeValue(text);
}
// Native integers travel as 64 bits, so the cast picks that form of NativeValue explicitly.
NativeValue Int(int value) {
    return NativeValue(static_cast<std::int64_t>(value));
}

}  // namespace

using S = CompanySDKInterfaces::Statistics;

void S::Init(const std::string& /*appid*/) {
    NativeBridge::CallStatic(NATIVE_CLASS, "init");
    // Set once the native call has returned; it records that the call was made, not that the
    // native side reported success.
    DidInit = true;
}

// The native side takes the tab id before the entrance.
void S::Upload103Statistics(int funID, const std::string& operationCode, const std::string& statisticsObject,
                            const std::string& entrance, const std::string& tabId) {
    NativeBridge::CallStatic(
        NATIVE_CLASS, "upload103Statistics",
        {Int(funID), Text(operationCode), Text(statisticsObject), Text(tabId), Text(entrance)});
}

// As with protocol 103, tabId and entrance swap places between this signature and the native list.
// Both are strings, so a mix-up would compile and only show in the reported data.
void S::Upload105Statistics(int funID, const std::string& operationCode, const std::string& statisticsObject,
                            const std::string& entrance, const std::string& tabId,
                            const std::string& relatedObject, const std::string& adid) {
    NativeBridge::CallStatic(NATIVE_CLASS, "upload105Statistics",
                             {Int(funID), Text(operationCode), Text(statisticsObject), Text(tabId),
                              Text(entrance), Text(relatedObject), Text(adid)});
}

void S::Upload19Statistics(bool isNewUser, const std::string& channel) {
    NativeBridge::CallStatic(NATIVE_CLASS, "upload19Statistics", {NativeValue(isNewUser), Text(channel)});
}

using A = CompanySDKInterfaces::ABTest;

void A::Init(int cid, int cid2) {
    NativeBridge::CallStatic(NATIVE_CLASS, "init", {Int(cid), Int(cid2)});
}

// The method name "fectch" has to keep this spelling, since the bridge looks the native method up
// by its text.
void A::Fectch(const std::string& callbackObject, const std::string& callbackMethod,
               const std::vector<int>& sids, int userType, const std::string& channel) {
    // The list is copied element by element because a vector of int does not convert to the vector
    // of 64-bit integers the native value is built from.
    std::vector<std::int64_t> ids(sids.begin(), sids.end());
    NativeBridge::CallStatic(NATIVE_CLASS, "fectch",
                             {Text(callbackObject), Text(callbackMethod), NativeValue(std::move(ids)),
                              Int(userType), Text(channel)});
}

bool A::ContainsKey(const std::string& key) {
    return engine::NativeBool(NativeBridge::CallStatic(NATIVE_CLASS, "containsKey", {Text(key)}));
}

std::string A::GetStringCfgValue(const std::string& key) {
    return engine::NativeString(NativeBridge::CallStatic(NATIVE_CLASS, "getStringCfgValue", {Text(key)}));
}

using B = CompanySDKInterfaces::BuySDK;

// Here cid travels as text, whereas the A/B test's init takes it as an integer; the two lists
// cannot share their packing.
void B::Init(int funId, const std::string& cid, const std::string& productKey, const std::string& accessKey,
             bool isOldUserWithoutBuySDK) {
    NativeBridge::CallStatic(
        NATIVE_CLASS, "init",
        {Int(funId), Text(cid), Text(productKey), Text(accessKey), NativeValue(isOldUserWithoutBuySDK)});
}

std::string B::GetChannel() {
    return engine::NativeString(NativeBridge::CallStatic(NATIVE_CLASS, "getChannel"));
}

int B::GetUserType() {
    // The -1 is the fallback for an answer without an integer, so callers get the same "not
    // determined" value in that case too.
    return static_cast<int>(engine::NativeInt(NativeBridge::CallStatic(NATIVE_CLASS, "getUserType"), -1));
}

void CompanySDKInterfaces::KivoUtil::sendEmailWithCommonInfo(const std::string& address,
                                                             const std::string& subject,
                                                             const std::string& additionalInfo) {
    NativeBridge::CallStatic(NATIVE_CLASS, "sendEmailWithCommonInfo",
                             {Text(address), Text(subject), Text(additionalInfo)});
}

void CompanySDKInterfaces::Attribution::Init(const std::string& developerKey) {
    NativeBridge::CallStatic(NATIVE_CLASS, "init", {Text(developerKey)});
}

using An = CompanySDKInterfaces::Analytics;

void An::Init() {
    NativeBridge::CallStatic(NATIVE_CLASS, "init");
}

void An::DesignEvent(const std::string& eventId) {
    NativeBridge::CallStatic(NATIVE_CLASS, "designEvent", {Text(eventId)});
}

// The status is passed on unchecked; callers should use the COMPLETE and FAIL constants, as any
// other text goes to the native side as it stands.
void An::ProgressionEvent(const std::string& status, const std::string& level) {
    NativeBridge::CallStatic(NATIVE_CLASS, "progressionEvent", {Text(status), Text(level)});
}

}  // namespace rebound
