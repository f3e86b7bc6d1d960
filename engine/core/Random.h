#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The engine's one seedable generator. Draws are computed by our own code from the raw 32-bit
/// stream, so a seed gives the same sequence on every standard library.
class Random {
public:
    static void InitState(std::uint32_t seed);
    /// Integer in [min, max], both ends included; min > max swaps them.
    static int Range(int min, int max);
    /// Float in [min, max].
    static float Range(float min, float max);
    /// Float in [0, 1].
    static float Value();
    static std::uint32_t NextU32();

private:
    static std::mt19937& Engine();
};

}  // namespace engine
