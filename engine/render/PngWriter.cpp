#include "engine/render/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng reports errors by longjmp; the message is kept for the caller.
void OnError(png_structp png, png_const_charp message) {
    auto* reason = static_cast<std::string*>(png_get_error_ptr(png));
    *reason = message;
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// The longjmp target must not share a frame with objects that have destructors.
bool Write(png_structp png, png_infop info, std::FILE* file, const std::uint8_t* pixels, int width,
           int height, int pitch) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    // The sub filter costs next to nothing and still halves the size of flat-coloured screens.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < height; ++y) png_write_row(png, pixels + static_cast<std::ptrdiff_t>(y) * pitch);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::string WriteRgbxPng(const std::filesystem::path& file, const std::uint8_t* pixels, int width, int height,
                         int pitch) {
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) return std::strerror(errno);
    std::string reason;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &reason, OnError, OnWarning);
    if (!png) return "cannot start libpng";
    png_infop info = png_create_info_struct(png);
    const bool written = info && Write(png, info, out.get(), pixels, width, height, pitch);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!written) return reason.empty() ? "cannot write the image" : reason;
    if (std::fflush(out.get()) != 0) return std::strerror(errno);
    return {};
}

}  // namespace engine
