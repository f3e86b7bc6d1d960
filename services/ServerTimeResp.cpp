/*
 * Reads the time server's JSON reply into milliseconds or a reason text, and builds the same kind
 * of reply for the answering side.
 */
#include "services/ServerTimeResp.h"

#include <nlohmann/json.hpp>

namespace rebound {
namespace {

// 3000-01-01 00:00:00 UTC in milliseconds.
constexpr std::int64_t LATEST_MILLIS = 32503680000000;

}  // namespace

std::variant<std::int64_t, std::string> ServerTimeResp::ParseCurrentTime(std::string_view body) {
    // Without a newline, find gives npos and the whole body is parsed.
    const std::string_view firstLine = body.substr(0, body.find('\n'));
    const nlohmann::json answer = nlohmann::json::parse(firstLine, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) return std::string("the answer is not a JSON object");
    auto found = answer.find("currentTime");
    if (found == answer.end()) return std::string("the answer has no currentTime");
    // Tested first, because is_number_integer is also true for unsigned values. Comparing before
    // the cast keeps a number above the int64 range from turning negative; a fraction such as 1.5
    // matches neither branch and is refused.
    if (found->is_number_unsigned()) {
        const auto millis = found->get<std::uint64_t>();
        if (millis > 0 && millis < static_cast<std::uint64_t>(LATEST_MILLIS))
            return static_cast<std::int64_t>(millis);
    } else if (found->is_number_integer()) {
        const auto millis = found->get<std::int64_t>();
        if (millis > 0 && millis < LATEST_MILLIS) return millis;
    }
    return std::string("the answer's currentTime is not a time");
}

std::string ServerTimeResp::Answer(std::int64_t millis) {
    nlohmann::ordered_json answer;
    answer["success"] = 1;
    answer["message"] = "ok";
    answer["currentTime"] = millis;
    return answer.dump();
}

}  // namespace rebound
