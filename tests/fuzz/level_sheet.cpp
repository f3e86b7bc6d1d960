// Seeds: assets/Excel2Json/[12]*_Sheet1.json tests/scenarios/*.json
//
// A level sheet's text, read as the board of a level, and one shot of a few balls fired at it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "board/harness/BoardSimulation.h"
#include "engine/core/Log.h"

namespace {

// A few balls and a few seconds of game time: enough for the balls to meet bricks, their effects and
// the move down, short enough to try many sheets a second.
constexpr int BALLS = 3;
constexpr double SHOT_SECONDS = 4.0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    rebound::BoardSimulation sim(1);
    if (!sim.StartLevel(text, BALLS)) return 0;
    // The aim varies with the input, over the board above the launch line.
    const float x = 40.0f + static_cast<float>((size * 37) % 1000);
    const float y = 300.0f + static_cast<float>((size * 53) % 1100);
    sim.PlayShot({x, y}, SHOT_SECONDS);
    return 0;
}
