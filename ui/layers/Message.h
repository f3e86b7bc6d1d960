#pragma once

#include <cstdint>
#include <string>

namespace rebound {

/// What a screen is told when it is pushed: the kind of request and its arguments. The sign-in screen,
/// for one, learns from `what` whether it was opened by the level select at launch (1) or by the player (2).
struct Message {
    std::int32_t what = 0;
    std::int32_t arg1 = 0;
    std::int32_t arg2 = 0;
    std::string extra;
};

}  // namespace rebound
