/*
 * Finds resources by relative path, on disk under one root or in a map of templates registered in
 * code. Load checks the path's form, then hands it to the loader for the kind asked for, or tries
 * the loaders in turn until one finds something. Image and sound loaders return the file's
 * location, while the text loader reads the contents. Root and templates sit in one state shared
 * by the whole process and used without a lock, so calls from several threads need outside
 * ordering.
 */
#include "engine/resources/ResourceStore.h"

#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/resources/PngSize.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct StoreState {
    fs::path root = "assets";
    // The transparent comparator lets a string_view be looked up without building a std::string.
    std::map<std::string, TemplateResource, std::less<>> templates;
};

// Built on first use, so templates can be registered even while other static objects are being
// initialised.
StoreState& State() {
    static StoreState state;
    return state;
}

constexpr std::array<std::string_view, 2> kTextExtensions = {".json", ".txt"};
constexpr std::array<std::string_view, 2> kSoundExtensions = {".wav", ".ogg"};
constexpr std::string_view kImageExtension = ".png";

// Judges the path's text alone, without touching the disk. A NUL would cut the name short in
// system calls, and a backslash separates folders on some platforms but not on others. Only a
// whole ".." part is refused: "a/../b" fails, "a..b" passes.
bool IsSafe(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    if (path.find('\\') != std::string_view::npos) return false;
    const fs::path p(path);
    if (p.has_root_name() || p.has_root_directory()) return false;
    for (const fs::path& part : p) {
        if (part == "..") return false;
    }
    return true;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool IsFile(const fs::path& file) {
    // With an error code the query returns false on failure instead of throwing.
    std::error_code ignored;
    return fs::is_regular_file(file, ignored);
}

// The file for path with the first of the extensions that exists, or none.
template <std::size_t N>
std::optional<fs::path> FindWithExtension(std::string_view path,
                                          const std::array<std::string_view, N>& exts) {
    // The extension is appended, never swapped: "level.1" is tried as "level.1.json", then
    // "level.1.txt".
    for (std::string_view ext : exts) {
        fs::path file = State().root / (std::string(path) + std::string(ext));
        if (IsFile(file)) return file;
    }
    return std::nullopt;
}

bool HasImageOrSoundExtension(std::string_view path) {
    if (EndsWith(path, kImageExtension)) return true;
    for (std::string_view ext : kSoundExtensions) {
        if (EndsWith(path, ext)) return true;
    }
    return false;
}

std::optional<Resource> LoadText(std::string_view path) {
    std::optional<fs::path> file;
    // Without the extension test, a load of kind Any for "a.png" would stop here with the image's
    // raw bytes as text, since text is tried before images.
    if (fs::path asGiven = State().root / path; !HasImageOrSoundExtension(path) && IsFile(asGiven)) {
        file = std::move(asGiven);
    } else {
        file = FindWithExtension(path, kTextExtensions);
    }
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Warning("ResourceStore could not read {}", file->string());
        return std::nullopt;
    }
    return TextResource{std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
}

std::optional<Resource> LoadImage(std::string_view path) {
    const bool withExtension = EndsWith(path, kImageExtension);
    fs::path file =
        State().root / (withExtension ? std::string(path) : std::string(path) + std::string(kImageExtension));
    // A missing file is an ordinary miss and stays silent; one that exists but has no readable PNG
    // header is logged below.
    if (!IsFile(file)) return std::nullopt;
    const std::optional<PixelSize> size = ReadPngSize(file);
    if (!size) {
        Log::Warning("ResourceStore {} is not a PNG image", file.string());
        return std::nullopt;
    }
    return ImageResource{std::move(file), size->width, size->height};
}

std::optional<Resource> LoadSound(std::string_view path) {
    for (std::string_view ext : kSoundExtensions) {
        if (!EndsWith(path, ext)) continue;
        fs::path file = State().root / path;
        // A path that names its extension gets no second try: "hit.wav" does not fall back to
        // "hit.wav.ogg".
        if (!IsFile(file)) return std::nullopt;
        return SoundResource{std::move(file)};
    }
    if (auto file = FindWithExtension(path, kSoundExtensions)) return SoundResource{std::move(*file)};
    return std::nullopt;
}

std::optional<Resource> LoadTemplate(std::string_view path) {
    TemplateResource found = ResourceStore::FindTemplate(path);
    // Turns a null pointer into an empty optional; otherwise Load would report a null template as
    // found.
    if (!found) return std::nullopt;
    return Resource{std::move(found)};
}

}  // namespace

void ResourceStore::SetRoot(std::filesystem::path root) {
    State().root = std::move(root);
}

const std::filesystem::path& ResourceStore::Root() {
    return State().root;
}

void ResourceStore::RegisterTemplate(std::string path, Template templ) {
    if (!IsSafe(path))
        throw std::logic_error("ResourceStore::RegisterTemplate: \"" + path +
                               "\" is not a path inside the assets");
    // Replacing an entry only drops the store's own reference, so a TemplateResource handed out
    // earlier stays valid.
    State().templates[std::move(path)] = std::make_shared<const Template>(std::move(templ));
}

TemplateResource ResourceStore::FindTemplate(std::string_view path) {
    const auto& templates = State().templates;
    auto it = templates.find(path);
    return it == templates.end() ? nullptr : it->second;
}

Node& ResourceStore::Instantiate(std::string_view path, Node& parent) {
    // Holding the shared pointer keeps the template alive while it builds, even if its entry is
    // replaced meanwhile.
    const TemplateResource templ = FindTemplate(path);
    if (!templ)
        throw std::logic_error("ResourceStore: no template registered at \"" + std::string(path) + "\"");
    return templ->Instantiate(parent);
}

std::vector<std::string> ResourceStore::TemplatePaths(std::string_view folder) {
    std::vector<std::string> paths;
    const auto& templates = State().templates;
    // The map is sorted, so the paths of one folder are one run starting at the folder's name.
    for (auto it = templates.lower_bound(folder); it != templates.end(); ++it) {
        // An empty folder compares zero characters and so matches every path. The match is by
        // plain prefix: "UI" without a slash would also take in "UIRes/Confirm".
        if (it->first.compare(0, folder.size(), folder) != 0) break;
        paths.push_back(it->first);
    }
    return paths;
}

std::optional<Resource> ResourceStore::Load(std::string_view path, ResourceKind kind) {
    if (!IsSafe(path)) {
        Log::Warning("ResourceStore refused the path \"{}\": it must stay inside the assets folder", path);
        return std::nullopt;
    }
    switch (kind) {
        case ResourceKind::Image:
            return LoadImage(path);
        case ResourceKind::Template:
            return LoadTemplate(path);
        case ResourceKind::Text:
            return LoadText(path);
        case ResourceKind::Sound:
            return LoadSound(path);
        case ResourceKind::Any:
            break;
    }
    // With both "x.json" and "x.png" present, "x" gives the text. A loader that fails on a bad
    // file counts as a miss, and the next one is tried.
    for (auto load : {LoadTemplate, LoadText, LoadImage, LoadSound}) {
        if (auto found = load(path)) return found;
    }
    return std::nullopt;
}

void ResourceStore::Reset() {
    State() = StoreState{};
}

}  // namespace engine
