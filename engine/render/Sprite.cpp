#include "engine/render/Sprite.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// Files by id (index 0 is the empty path of no sprite). Only grows: a game names a few dozen files.
struct Registry {
    std::vector<std::filesystem::path> files{std::filesystem::path{}};
    std::unordered_map<std::string, std::uint32_t> ids;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Sprite Sprite::FromFile(const std::filesystem::path& file) {
    if (file.empty()) return {};
    Registry& registry = TheRegistry();
    auto [it, fresh] = registry.ids.try_emplace(file.string(), 0);
    if (fresh) {
        it->second = static_cast<std::uint32_t>(registry.files.size());
        registry.files.push_back(file);
    }
    return Sprite(it->second);
}

const std::filesystem::path& Sprite::File() const {
    return TheRegistry().files[mId];
}

}  // namespace engine
