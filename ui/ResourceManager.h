#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/resources/ResourceStore.h"

namespace rebound {

/// No resource at a path: the file is missing, or the path was refused.
class ResourceNotFoundError : public std::runtime_error {
public:
    explicit ResourceNotFoundError(std::string path);
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};

/// A resource was found but its content is unusable: a sheet or animation that is not JSON, or a sheet
/// without its "excel" array. The message names the path and the fault, for the caller to report.
class ResourceFormatError : public std::runtime_error {
public:
    ResourceFormatError(std::string path, std::string_view fault);
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};

/// Loads the game's resources by path through the platform store, with a cache for the life of the process.
class ResourceManager {
public:
    ResourceManager() = delete;

    static constexpr std::string_view DEFAULT_SPRITE = "UIRes/default";
    /// The longest sheet the game reads. The shipped sheets are at most a few kilobytes and the longest
    /// level a board holds (500 lines of 11 cells) is some 100 KB: a text beyond this is no sheet of
    /// ours, and parsing it would take memory out of all proportion.
    static constexpr std::size_t MAX_SHEET_BYTES = 1 << 20;

    /// The resource at path; a cached entry is returned whatever kind is asked for. Image and Sound load
    /// only that kind, every other kind whatever is there. Throws ResourceNotFoundError.
    static engine::Resource LoadResource(std::string_view path, bool caching, engine::ResourceKind kind);
    /// The template at path, or none when the resource there is of another kind. Throws
    /// ResourceNotFoundError.
    static engine::TemplateResource LoadTemplate(std::string_view path, bool caching);
    /// The image at path; anything else (logged as a warning) gives the default image.
    static engine::ImageResource LoadSprite(std::string_view path, bool caching);
    /// The rows under "excel" of the sheet "Excel2Json/" + name, read afresh every time.
    /// Throws ResourceNotFoundError or ResourceFormatError.
    static nlohmann::json LoadSheet(std::string_view name);
    /// The key-frame animation "Animation/" + name; its text is cached. Throws as LoadSheet.
    static nlohmann::json LoadAnim(std::string_view name);
    /// The clip "Music/" + name. A failed first load is logged and tried once more, so a missing clip
    /// throws ResourceNotFoundError; none when the cache holds another kind under that path.
    static std::optional<engine::SoundResource> LoadAudioClip(std::string_view name, bool caching);

    /// Empties the cache; for tests.
    static void ResetCache();
};

}  // namespace rebound
