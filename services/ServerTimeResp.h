#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace rebound {

/// The time server's answer: {"success": n, "message": "…", "currentTime": milliseconds since 1970 UTC}.
/// Only "currentTime" is used.
struct ServerTimeResp {
    /// Milliseconds of "currentTime" from the first line of body, or why there is none: text that is not
    /// a JSON object, a missing "currentTime", or one that is not a positive whole number of
    /// milliseconds before the year 3000 (an answer like that is no time at all).
    static std::variant<std::int64_t, std::string> ParseCurrentTime(std::string_view body);
    /// The answer a time server gives at millis.
    static std::string Answer(std::int64_t millis);
};

}  // namespace rebound
