#pragma once

#include <cstdint>
#include <filesystem>

namespace engine {

/// A PNG file named once and then passed around by number, so that images and draw commands copy no paths
/// every frame. The same file always gives the same sprite; the renderer decodes each file on first draw.
class Sprite {
public:
    /// No sprite: the image draws its flat shape.
    constexpr Sprite() = default;
    /// The sprite of file (compared as written, so "a/b.png" and "a/./b.png" are two sprites).
    static Sprite FromFile(const std::filesystem::path& file);

    bool IsNone() const { return mId == 0; }
    explicit operator bool() const { return mId != 0; }
    /// The file; empty for no sprite.
    const std::filesystem::path& File() const;
    /// 1 and up for a file; 0 for none. Stable for the life of the process.
    std::uint32_t Id() const { return mId; }

    bool operator==(const Sprite&) const = default;

private:
    explicit constexpr Sprite(std::uint32_t id) : mId(id) {}
    std::uint32_t mId = 0;
};

}  // namespace engine
