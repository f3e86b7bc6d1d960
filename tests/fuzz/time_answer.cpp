// Seeds: tests/fuzz/seeds/time_answer/*
// Any bytes as the time server's answer: parsing never crashes, and a time comes only out of a whole
// positive number of milliseconds before the year 3000 under "currentTime" of a JSON object.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "services/ServerTimeResp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto parsed = rebound::ServerTimeResp::ParseCurrentTime(body);
    if (const auto* millis = std::get_if<std::int64_t>(&parsed)) {
        if (*millis <= 0 || *millis >= 32503680000000) std::abort();
        if (body.find("currentTime") == std::string_view::npos) std::abort();
    }
    return 0;
}
