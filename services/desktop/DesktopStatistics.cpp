#include "services/desktop/DesktopStatistics.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <string>

#include "engine/app/UrlOpener.h"
#include "engine/core/Time.h"
#include "services/desktop/StatisticsSink.h"

namespace rebound {
namespace {

using engine::ArgBool;
using engine::ArgInt;
using engine::ArgString;
using engine::NativeArgs;
using engine::NativeValue;

// Members keep the order they are added in, so the file reads in the game's field order.
using Line = nlohmann::ordered_json;

Line Begin() {
    Line line;
    line["t"] = engine::WallClock::NowSeconds();
    return line;
}

// Everything but the unreserved characters is escaped, so that any text survives as a mail field.
std::string MailField(const std::string& text) {
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += fmt::format("%{:02X}", c);
        }
    }
    return out;
}

void Emit(const Line& line) {
    // Texts from the game are not always valid UTF-8; the line must still be written.
    StatisticsSink::Instance().Write(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace

DesktopStatistics::DesktopStatistics() {
    Declare("init", [](const NativeArgs&) { return NativeValue(); });
    // Native argument order: function id, operation, object, tab id, entrance.
    Declare("upload103Statistics", [](const NativeArgs& args) {
        Line line = Begin();
        line["protocol"] = 103;
        line["funId"] = ArgInt(args, 0);
        line["op"] = ArgString(args, 1);
        line["object"] = ArgString(args, 2);
        line["entrance"] = ArgString(args, 4);
        line["tab"] = ArgString(args, 3);
        Emit(line);
        return NativeValue();
    });
    Declare("upload105Statistics", [](const NativeArgs& args) {
        Line line = Begin();
        line["protocol"] = 105;
        line["funId"] = ArgInt(args, 0);
        line["op"] = ArgString(args, 1);
        line["object"] = ArgString(args, 2);
        line["entrance"] = ArgString(args, 4);
        line["tab"] = ArgString(args, 3);
        line["related"] = ArgString(args, 5);
        line["adId"] = ArgString(args, 6);
        Emit(line);
        return NativeValue();
    });
    Declare("upload19Statistics", [](const NativeArgs& args) {
        Line line = Begin();
        line["protocol"] = 19;
        line["isNewUser"] = ArgBool(args, 0);
        line["channel"] = ArgString(args, 1);
        Emit(line);
        return NativeValue();
    });
}

DesktopAnalytics::DesktopAnalytics() {
    Declare("init", [](const NativeArgs&) { return NativeValue(); });
    Declare("designEvent", [](const NativeArgs& args) {
        Line line = Begin();
        line["analytics"] = "design";
        line["eventId"] = ArgString(args, 0);
        Emit(line);
        return NativeValue();
    });
    Declare("progressionEvent", [](const NativeArgs& args) {
        Line line = Begin();
        line["analytics"] = "progression";
        line["status"] = ArgString(args, 0);
        line["level"] = ArgString(args, 1);
        Emit(line);
        return NativeValue();
    });
}

DesktopAttribution::DesktopAttribution() {
    Declare("init", [](const NativeArgs&) {
        Line line = Begin();
        line["attribution"] = "started";
        Emit(line);
        return NativeValue();
    });
}

DesktopUtil::DesktopUtil() {
    Declare("sendEmailWithCommonInfo", [](const NativeArgs& args) {
        Line line = Begin();
        line["mail"] = {
            {"to", ArgString(args, 0)}, {"subject", ArgString(args, 1)}, {"info", ArgString(args, 2)}};
        Emit(line);
        // On desktop the mail is written in the player's own mail program.
        engine::UrlOpener::Open("mailto:" + ArgString(args, 0) + "?subject=" + MailField(ArgString(args, 1)) +
                                "&body=" + MailField(ArgString(args, 2)));
        return NativeValue();
    });
}

}  // namespace rebound
