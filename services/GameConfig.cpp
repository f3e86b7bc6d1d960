/*
 * Builds the settings object on first use from a table of default keys and hands out that same
 * object until a reset. Load goes through Instance, so the defaults are in place before a file is
 * applied to them. Values read before Load are the defaults, so Load has to run ahead of code that
 * copies a setting.
 */
#include "services/GameConfig.h"

#include <memory>

namespace rebound {
namespace {

using engine::ConfigKey;

std::vector<ConfigKey> DefaultKeys() {
    using G = GameConfig;
    // Each default is spelled with its exact type: text as std::string, a whole number as
    // std::int64_t, a fraction as double. A bare 1 or string literal would leave the type to
    // implicit conversion.
    return {
        {G::SHOW_LOG, false, {}, {}},
        {G::SHOW_NETWORK_FAIL, true, {}, {}},
        // Placeholders of the shape the device services expect; real values come from a file.
        {G::PRODUCT_KEY, std::string("PRODUCTKEYPLACEHOLDER000"), {}, {}},
        {G::ACCESS_KEY, std::string("ACCESSKEYPLACEHOLDER000000000000"), {}, {}},
        {G::CASH_KEY, std::string("CASHKEYPLACEHOLDER0000000"), {}, {}},
        {G::CASH_SECRET, std::string("CASHSECRETPLACEHOLDER00000000000"), {}, {}},
        {G::ATTRIBUTION_KEY, std::string("AttributionPlaceholder"), {}, {}},
        {G::ADS_APP_ID, std::string("ads-app-placeholder"), {}, {}},
        {G::ADS_UNIT_ID, std::string("ads-unit-reward-placeholder"), {}, {}},
        {G::ADS_CHANNEL_APP_ID, std::string("ads-app-channel-placeholder"), {}, {}},
        {G::ADS_CHANNEL_UNIT_ID, std::string("ads-unit-reward-channel-placeholder"), {}, {}},
        {G::ADS_PLACEMENT, std::string("placement-placeholder"), {}, {}},
        {G::PRODUCT_NAME, std::string("Rebound"), {}, {}},
        {G::SUPPORT_ADDRESS, std::string("support@example.com"), {}, {}},
        {G::TERMS_PAGE, std::string("https://example.com/terms"), {}, {}},
        {G::PRIVACY_PAGE, std::string("https://example.com/privacy"), {}, {}},
        {G::STORE_PAGE, std::string("https://example.com/rebound"), {}, {}},
        {G::TIME_SERVER, std::string(), {}, {}},
        {G::TIME_SERVER_CA, std::string(), {}, {}},
        {G::ADS_FILL_RATE, 1.0, 0.0, 1.0},
        {G::ADS_LOAD_DELAY, 2.0, 0.0, 3600.0},
        {G::ADS_VIDEO_SECONDS, 15.0, 1.0, 3600.0},
        {G::AB_ANSWERS, true, {}, {}},
        {G::AB_ANSWER_DELAY, 1.0, 0.0, 3600.0},
        {G::AB_STATUS, std::string("1"), {}, {}},
        {G::AB_VALUES, engine::ConfigMap{}, {}, {}},
        {G::INSTALL_CHANNEL, std::string("desktop"), {}, {}},
        {G::USER_TYPE, std::int64_t{1}, {}, {}},
        {G::USER_TYPE_DELAY, 0.0, 0.0, {}},
        {G::CASH_READY, true, {}, {}},
        {G::CASH_COUNTRY, std::string("US"), {}, {}},
        {G::CASH_CURRENCY_FLAG, std::string("$"), {}, {}},
        {G::CASH_DOLLAR_RATE, 1.0, 0.0, {}},
        {G::CASH_ANSWER_DELAY, 0.5, 0.0, 3600.0},
    };
}

// A function-local static is constructed on first call, so even a static initialiser in another
// file can ask for a setting.
std::unique_ptr<engine::Config>& Current() {
    static std::unique_ptr<engine::Config> config;
    return config;
}

}  // namespace

engine::Config& GameConfig::Instance() {
    auto& config = Current();
    if (!config) config = std::make_unique<engine::Config>(DefaultKeys());
    return *config;
}

void GameConfig::Load(const std::optional<std::filesystem::path>& file) {
    // A second Load works on the same object, not on fresh defaults.
    if (file) Instance().LoadFile(*file);
}

void GameConfig::ResetForTests() {
    // References obtained from Instance dangle after this; the next Instance call builds a new
    // object.
    Current().reset();
}

}  // namespace rebound
