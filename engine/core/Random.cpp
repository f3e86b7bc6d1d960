/*
 * Feeds integer and float draws from one shared Mersenne Twister, so each draw moves the sequence
 * on for the next caller and InitState restarts it for all of them.
 */
#include "engine/core/Random.h"

#include <utility>

namespace engine {

std::mt19937& Random::Engine() {
    static std::mt19937 engine(5489u);
    return engine;
}

void Random::InitState(std::uint32_t seed) {
    Engine().seed(seed);
}

std::uint32_t Random::NextU32() {
    return static_cast<std::uint32_t>(Engine()());
}

int Random::Range(int min, int max) {
    if (min > max) std::swap(min, max);
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
    // Rejection keeps every value equally likely; span is at most 2^32.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw;
    do {
        draw = NextU32();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    return static_cast<float>(NextU32() / 4294967295.0);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace engine
