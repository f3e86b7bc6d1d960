#pragma once

#include <filesystem>
#include <optional>

namespace engine {

struct PixelSize {
    int width = 0;
    int height = 0;
};

/// The pixel size from a PNG file's header chunk, without decoding the image. None when the file cannot be
/// read or does not start like a PNG.
std::optional<PixelSize> ReadPngSize(const std::filesystem::path& file);

}  // namespace engine
