/*
 * Answers the game's native service calls on desktop out of the game's settings. The two classes
 * defined here declare their methods by name as lambdas that read the settings when called, so
 * neither holds state of its own. The registration function points the shared statistics sink at
 * its file and then gives the native bridge one instance for each class name, among them the
 * classes whose calls end up as lines in that sink.
 */
#include "services/desktop/DesktopDeviceServices.h"

#include <memory>

#include "engine/core/Time.h"
#include "engine/native/NativeBridge.h"
#include "services/CompanySDKInterfaces.h"
#include "services/CompanySDKInterfacesFairmoon.h"
#include "services/GameConfig.h"
#include "services/desktop/DesktopCashReward.h"
#include "services/desktop/DesktopStatistics.h"
#include "services/desktop/StatisticsSink.h"

namespace rebound {
namespace {

using engine::ArgString;
using engine::NativeArgs;
using engine::NativeValue;

const engine::Config& Settings() {
    return GameConfig::Instance();
}

}  // namespace

DesktopBuySDK::DesktopBuySDK() {
    Declare("init", [](const NativeArgs&) { return NativeValue(); });
    Declare("getChannel",
            [](const NativeArgs&) { return NativeValue(Settings().GetString(GameConfig::INSTALL_CHANNEL)); });
    Declare("getUserType", [](const NativeArgs&) {
        // The clock is read again on each call, so the answer changes during a run: with a delay
        // of 5, a call at 3 seconds gets -1 and one at exactly 5 gets the configured type.
        const bool known =
            engine::Time::RealTimeSinceStartup() >= Settings().GetNumber(GameConfig::USER_TYPE_DELAY);
        return NativeValue(known ? Settings().GetInt(GameConfig::USER_TYPE) : std::int64_t{-1});
    });
}

DesktopABTest::DesktopABTest() {
    Declare("init", [](const NativeArgs&) { return NativeValue(); });
    // The string is the name callers must use, spelling included. The first two arguments say
    // where the bridge delivers the answer. The return value is the same whether or not a message
    // was sent, so a caller that waits must cope with silence.
    Declare("fectch", [](const NativeArgs& args) {
        if (Settings().GetBool(GameConfig::AB_ANSWERS)) {
            engine::NativeBridge::SendMessage(ArgString(args, 0), ArgString(args, 1),
                                              Settings().GetString(GameConfig::AB_STATUS),
                                              Settings().GetNumber(GameConfig::AB_ANSWER_DELAY));
        }
        return NativeValue();
    });
    Declare("containsKey", [](const NativeArgs& args) {
        return NativeValue(Settings().GetMap(GameConfig::AB_VALUES).count(ArgString(args, 0)) > 0);
    });
    Declare("getStringCfgValue", [](const NativeArgs& args) {
        const auto& values = Settings().GetMap(GameConfig::AB_VALUES);
        // A missing key reads as an empty string, just like a key whose value is empty;
        // containsKey tells the two apart.
        auto found = values.find(ArgString(args, 0));
        return NativeValue(found == values.end() ? std::string() : found->second);
    });
}

void RegisterDesktopDeviceServices(const std::filesystem::path& dataDir) {
    // The empty case must be caught before the join: an empty path joined with the name would give
    // a relative stats.jsonl in the working directory, while the sink is switched off only by an
    // empty path.
    StatisticsSink::Instance().SetFile(dataDir.empty() ? std::filesystem::path() : dataDir / "stats.jsonl");
    using engine::NativeBridge;
    NativeBridge::RegisterClass(CompanySDKInterfaces::Statistics::NATIVE_CLASS,
                                std::make_shared<DesktopStatistics>());
    NativeBridge::RegisterClass(CompanySDKInterfaces::Analytics::NATIVE_CLASS,
                                std::make_shared<DesktopAnalytics>());
    NativeBridge::RegisterClass(CompanySDKInterfaces::Attribution::NATIVE_CLASS,
                                std::make_shared<DesktopAttribution>());
    NativeBridge::RegisterClass(CompanySDKInterfaces::KivoUtil::NATIVE_CLASS,
                                std::make_shared<DesktopUtil>());
    NativeBridge::RegisterClass(CompanySDKInterfaces::BuySDK::NATIVE_CLASS,
                                std::make_shared<DesktopBuySDK>());
    NativeBridge::RegisterClass(CompanySDKInterfacesFairmoon::NATIVE_CLASS,
                                std::make_shared<DesktopCashReward>());
    NativeBridge::RegisterClass(CompanySDKInterfaces::ABTest::NATIVE_CLASS,
                                std::make_shared<DesktopABTest>());
}

}  // namespace rebound
