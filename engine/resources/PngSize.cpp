/*
 * Takes an image's width and height from the first 24 bytes of a file, once the signature and
 * chunk type have matched.
 */
#include "engine/resources/PngSize.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>

namespace engine {
namespace {

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Widens each byte before shifting, so the result does not depend on the host's byte order: 00 00
// 01 02 gives 258.
std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

std::optional<PixelSize> ReadPngSize(const std::filesystem::path& file) {
    // Signature, then the first chunk, which must be IHDR: length (4), type (4), width (4), height (4).
    std::array<unsigned char, 24> head{};
    std::ifstream in(file, std::ios::binary);
    // Fails for a file shorter than 24 bytes and also for one that did not open.
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    if (std::memcmp(head.data(), kSignature.data(), kSignature.size()) != 0) return std::nullopt;
    if (std::memcmp(head.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    const std::uint32_t width = BigEndian32(head.data() + 16);
    const std::uint32_t height = BigEndian32(head.data() + 20);
    constexpr auto kMax = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
    // Above kMax the casts to int below could not hold the value.
    if (width == 0 || height == 0 || width > kMax || height > kMax) return std::nullopt;
    return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace engine
