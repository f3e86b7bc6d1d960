#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Template.h"

namespace engine {

/// What a load asks for. The numbers are the ones the game passes around.
enum class ResourceKind : int { Any = 0, Image = 1, Template = 2, Text = 3, Sound = 4 };

/// A PNG in the assets: its file and pixel size. The renderer decodes it when it first draws it.
struct ImageResource {
    std::filesystem::path file;
    int width = 0;
    int height = 0;
};

/// A sound clip (.wav or .ogg) in the assets; the audio layer decodes it.
struct SoundResource {
    std::filesystem::path file;
};

/// The contents of a text file (JSON sheets, key-frame animations).
struct TextResource {
    std::string text;
};

using TemplateResource = std::shared_ptr<const Template>;
using Resource = std::variant<ImageResource, TemplateResource, TextResource, SoundResource>;

/// The platform's resource store: resources addressed by a path relative to the assets root, with '/'
/// between folders and no extension needed. A path of kind
///   - Text is tried as given, then with ".json", then with ".txt" (a file as given that ends in an image
///     or sound extension is not text);
///   - Image is tried as given when it ends in ".png", else with ".png";
///   - Sound is tried as given when it ends in ".wav" or ".ogg", else with ".wav", then ".ogg";
///   - Template is looked up among the templates registered in code.
/// Any takes whatever is there, in the order template, text, image, sound. Absolute paths, ".." parts and
/// backslashes are refused (logged) and found as nothing, so no path can reach outside the assets root.
class ResourceStore {
public:
    ResourceStore() = delete;

    /// The assets directory; set once at start-up, before the first load. Defaults to "assets".
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    /// Registers a template under a resource path, replacing any template registered there before. Screens
    /// and dialogs are registered this way too ("UIRes/GeneralDialog/Confirm"), so they are built by name.
    /// Throws std::logic_error for a path that no load could ever find (one the store refuses).
    static void RegisterTemplate(std::string path, Template templ);

    /// The template registered at path, or none; the same lookup as Load(path, ResourceKind::Template)
    /// without the variant.
    static TemplateResource FindTemplate(std::string_view path);
    /// Builds an instance of the template at path under parent; throws std::logic_error naming the path
    /// when none is registered there.
    static Node& Instantiate(std::string_view path, Node& parent);
    /// The registered template paths that lie in folder (a prefix ending at a '/'; empty for all), sorted.
    static std::vector<std::string> TemplatePaths(std::string_view folder = {});

    /// The resource of `kind` at path, or none.
    static std::optional<Resource> Load(std::string_view path, ResourceKind kind = ResourceKind::Any);

    /// Back to the default root with no templates; for tests.
    static void Reset();
};

}  // namespace engine
