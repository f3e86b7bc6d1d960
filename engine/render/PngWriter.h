#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

/// Writes an 8-bit RGB PNG from rows of four bytes a pixel (red, green, blue, then one byte that is
/// dropped), rows from the top, pitch bytes apart. Screenshots are written at zlib's fastest level: the
/// image is usually read once, and the default level takes several times longer for a few percent.
/// Returns an empty string on success, else the reason.
std::string WriteRgbxPng(const std::filesystem::path& file, const std::uint8_t* pixels, int width, int height,
                         int pitch);

}  // namespace engine
