/*
 * Answers the cash-reward calls from settings and from balances kept in GameData. The constructor
 * registers one handler per call name. Plain queries return their value directly; UpdateUserInfo,
 * updateCurrencyInfo and launchEvent return an empty value and send their result later through
 * Answer, to the object and method named in their arguments. The object itself holds just the
 * started flag, which init sets.
 */
#include "services/desktop/DesktopCashReward.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/native/NativeBridge.h"
#include "services/GameConfig.h"
#include "services/GameData.h"
#include "services/desktop/StatisticsSink.h"

namespace rebound {
namespace {

using engine::ArgInt;
using engine::ArgString;
using engine::NativeArgs;
using engine::NativeValue;

const engine::Config& Settings() {
    return GameConfig::Instance();
}

void Answer(const std::string& object, const std::string& method, std::string result) {
    engine::NativeBridge::SendMessage(object, method, std::move(result),
                                      Settings().GetNumber(GameConfig::CASH_ANSWER_DELAY));
}

void NoteScreen(const char* screen) {
    nlohmann::ordered_json line;
    line["t"] = engine::WallClock::NowSeconds();
    line["cashReward"] = screen;
    StatisticsSink::Instance().Write(line.dump());
}

// Cents are kept as a whole number and divided just for the text: 1234 gives 12.34, and no entry
// gives 0.00.
std::string Cash() {
    return fmt::format("{:.2f}",
                       GameData::GetInstance().GetInt(DesktopCashReward::CASH_CENTS_KEY, 0) / 100.0);
}

}  // namespace

DesktopCashReward::DesktopCashReward() {
    // Arguments: product id, data channel, function id, user type, key, secret, log flag, test-server flag,
    // upload key, upload secret. The credentials are not kept.
    Declare("init", [this](const NativeArgs&) {
        mStarted = true;
        return NativeValue();
    });
    // Not ready before init, whatever the setting says.
    Declare("isSDKReady", [this](const NativeArgs&) {
        return NativeValue(mStarted && Settings().GetBool(GameConfig::CASH_READY));
    });
    Declare("UpdateUserInfo", [](const NativeArgs& args) {
        Answer(ArgString(args, 0), ArgString(args, 1), "1");
        return NativeValue();
    });
    Declare("updateCurrencyInfo", [](const NativeArgs& args) {
        Answer(ArgString(args, 0), ArgString(args, 1), "1");
        return NativeValue();
    });
    Declare("GetCash", [](const NativeArgs&) { return NativeValue(Cash()); });
    Declare("GetCoin", [](const NativeArgs&) {
        return NativeValue(static_cast<std::int64_t>(GameData::GetInstance().GetInt(CHIPS_KEY, 0)));
    });
    Declare("GetCurrencyFlag", [](const NativeArgs&) {
        return NativeValue(Settings().GetString(GameConfig::CASH_CURRENCY_FLAG));
    });
    Declare("getCountry",
            [](const NativeArgs&) { return NativeValue(Settings().GetString(GameConfig::CASH_COUNTRY)); });
    Declare("getDollarCurrencyRate", [](const NativeArgs&) {
        return NativeValue(fmt::format("{}", Settings().GetNumber(GameConfig::CASH_DOLLAR_RATE)));
    });
    Declare("getScale", [](const NativeArgs&) { return NativeValue(std::string("1")); });
    Declare("getLocalCurrency", [](const NativeArgs&) {
        return NativeValue(fmt::format("{}", Settings().GetNumber(GameConfig::CASH_DOLLAR_RATE)));
    });
    // Argument 0 is the gift id; 1 and 2 name the object and method that get the answer. Success
    // is answered as gift id, reward type and amount, failure as 0.
    Declare("launchEvent", [](const NativeArgs& args) {
        const int giftId = static_cast<int>(ArgInt(args, 0));
        // The lookup is tested first, as calling an empty std::function throws. An unset one ends
        // like an unknown gift: no balance changes.
        const std::optional<FairmoonGiftRow> gift = giftLookup ? giftLookup(giftId) : std::nullopt;
        if (!gift) {
            Answer(ArgString(args, 1), ArgString(args, 2), "0");
            return NativeValue();
        }
        GameData& data = GameData::GetInstance();
        std::string result;
        if (gift->is_cash > 0) {
            // Rounded, not cut: 0.29 times 100 comes out just under 29 in floating point, and a
            // plain cast would pay 28. For gift 7 the answer is then 7,4,0.29.
            const int cents = static_cast<int>(std::lround(gift->value * 100.0));
            data.SetInt(CASH_CENTS_KEY, data.GetInt(CASH_CENTS_KEY, 0) + cents);
            result = fmt::format("{},{},{:.2f}", giftId, CASH_REWARD_TYPE, cents / 100.0);
        } else {
            // Chips have no fraction, so a value of 2.6 pays 3.
            const int chips = static_cast<int>(std::lround(gift->value));
            data.SetInt(CHIPS_KEY, data.GetInt(CHIPS_KEY, 0) + chips);
            result = fmt::format("{},{},{}", giftId, CHIPS_REWARD_TYPE, chips);
        }
        // The balance is already raised here, so a GetCash or GetCoin made on receiving the answer
        // gives the new total.
        Answer(ArgString(args, 1), ArgString(args, 2), result);
        return NativeValue();
    });
    Declare("openCashOut", [](const NativeArgs&) {
        NoteScreen("openCashOut");
        return NativeValue();
    });
    Declare("openGiftCard", [](const NativeArgs&) {
        NoteScreen("openGiftCard");
        return NativeValue();
    });
    Declare("showSlot", [](const NativeArgs&) {
        NoteScreen("showSlot");
        // Unlike the two screens above, this one gives its caller a value: false, since no slot
        // opens.
        return NativeValue(false);
    });
}

}  // namespace rebound
