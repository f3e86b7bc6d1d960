/*
 * Loads resources through ResourceStore and turns them into the kind each caller wants, with one
 * process-wide cache keyed by full path. The other loaders go through LoadResource and then check
 * the actual type, since the store or the cache may hand back another kind. Failures differ by
 * loader: sprites fall back to a default image, a template of the wrong kind gives null, and
 * sheets and animations throw.
 */
#include "ui/ResourceManager.h"

#include <nlohmann/json.hpp>

#include <map>
#include <variant>

#include "engine/core/Log.h"
#include "engine/resources/JsonText.h"

namespace rebound {
namespace {

using engine::Resource;
using engine::ResourceKind;

std::map<std::string, Resource, std::less<>>& LoadedResources() {
    static std::map<std::string, Resource, std::less<>> sLoadedResources;
    return sLoadedResources;
}

// No separator is inserted, so folder has to end with its slash.
std::string Join(std::string_view folder, std::string_view name) {
    std::string path(folder);
    path += name;
    return path;
}

nlohmann::json ParseJson(const Resource& resource, const std::string& path) {
    const auto* text = std::get_if<engine::TextResource>(&resource);
    if (!text) throw ResourceFormatError(path, "is not a text");
    std::string why;
    nlohmann::json doc = engine::ParseJson(text->text, &why);
    if (doc.is_discarded()) throw ResourceFormatError(path, why);
    return doc;
}

}  // namespace

// The base is initialised before mPath, so the message reads path before it is moved from.
ResourceNotFoundError::ResourceNotFoundError(std::string path)
    : std::runtime_error("Resource not found: " + path), mPath(std::move(path)) {}

ResourceFormatError::ResourceFormatError(std::string path, std::string_view fault)
    : std::runtime_error("Resource " + path + " " + std::string(fault)), mPath(std::move(path)) {}

Resource ResourceManager::LoadResource(std::string_view path, bool caching, ResourceKind kind) {
    auto& cache = LoadedResources();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    // Template and Text requests go out as Any, so callers must test the type they get back.
    const ResourceKind asked =
        (kind == ResourceKind::Image || kind == ResourceKind::Sound) ? kind : ResourceKind::Any;
    std::optional<Resource> found = engine::ResourceStore::Load(path, asked);
    if (!found) throw ResourceNotFoundError(std::string(path));
    // The cache gets its own copy, because found is moved out on return. A failed load stores
    // nothing.
    if (caching) cache.emplace(std::string(path), *found);
    return std::move(*found);
}

engine::TemplateResource ResourceManager::LoadTemplate(std::string_view path, bool caching) {
    Resource resource = LoadResource(path, caching, ResourceKind::Template);
    auto* templ = std::get_if<engine::TemplateResource>(&resource);
    return templ ? *templ : nullptr;
}

engine::ImageResource ResourceManager::LoadSprite(std::string_view path, bool caching) {
    try {
        Resource resource = LoadResource(path, caching, ResourceKind::Image);
        if (auto* image = std::get_if<engine::ImageResource>(&resource)) return *image;
        engine::Log::Warning("ResourceManager Not a sprite: {}", path);
    } catch (const ResourceNotFoundError& e) {
        engine::Log::Warning("ResourceManager {}", e.what());
    }
    // Stands outside the try, so a missing default image throws to the caller instead of being
    // logged.
    Resource fallback = LoadResource(DEFAULT_SPRITE, true, ResourceKind::Image);
    if (auto* image = std::get_if<engine::ImageResource>(&fallback)) return *image;
    // Only a cache entry of another kind under the default's path gets here.
    throw ResourceNotFoundError(std::string(DEFAULT_SPRITE));
}

nlohmann::json ResourceManager::LoadSheet(std::string_view name) {
    const std::string path = Join("Excel2Json/", name);
    const Resource resource = LoadResource(path, false, ResourceKind::Text);
    // Checked before parsing, so an oversized text never reaches the parser. A resource that is
    // not text passes here and is rejected by ParseJson.
    if (const auto* text = std::get_if<engine::TextResource>(&resource);
        text && text->text.size() > MAX_SHEET_BYTES) {
        throw ResourceFormatError(path, "is " + std::to_string(text->text.size()) +
                                            " bytes long; a sheet holds at most " +
                                            std::to_string(MAX_SHEET_BYTES));
    }
    nlohmann::json doc = ParseJson(resource, path);
    // A root that is not an object takes the same error as a missing key.
    auto rows = doc.is_object() ? doc.find("excel") : doc.end();
    if (rows == doc.end() || !rows->is_array()) throw ResourceFormatError(path, "has no \"excel\" array");
    return std::move(*rows);
}

nlohmann::json ResourceManager::LoadAnim(std::string_view name) {
    const std::string path = Join("Animation/", name);
    // Parsed anew on each call, so the caller can change the document without touching the cached
    // text.
    return ParseJson(LoadResource(path, true, ResourceKind::Text), path);
}

std::optional<engine::SoundResource> ResourceManager::LoadAudioClip(std::string_view name, bool caching) {
    const std::string path = Join("Music/", name);
    try {
        Resource resource = LoadResource(path, caching, ResourceKind::Sound);
        if (auto* clip = std::get_if<engine::SoundResource>(&resource)) return *clip;
        engine::Log::Warning("ResourceManager Not a AudioClip: {}", path);
    } catch (const ResourceNotFoundError& e) {
        engine::Log::Warning("ResourceManager {}", e.what());
    }
    // Reached after a miss or a wrong kind. It stands outside the try, so a second miss throws.
    Resource retried = LoadResource(path, caching, ResourceKind::Sound);
    if (auto* clip = std::get_if<engine::SoundResource>(&retried)) return *clip;
    return std::nullopt;
}

void ResourceManager::ResetCache() {
    LoadedResources().clear();
}

}  // namespace rebound
