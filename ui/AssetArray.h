#pragma once

#include <optional>
#include <vector>

#include "engine/resources/ResourceStore.h"

namespace rebound {

/// A configured list of assets with typed views of it. Each view is built on first use and then kept:
/// it holds, position by position, the asset when it is of the view's kind and none otherwise.
class AssetArray {
public:
    /// The configured list; none when nothing was configured.
    std::optional<std::vector<engine::Resource>> m_Objects;

    /// The list's length, 0 without a list.
    int Count() const { return m_Objects ? static_cast<int>(m_Objects->size()) : 0; }
    /// The asset at index; none without a list or outside it.
    std::optional<engine::Resource> Get(int index) const;
    /// Replaces the asset at index; nothing without a list or outside it. Views built before keep what
    /// they hold.
    void Set(int index, engine::Resource asset);

    const std::vector<std::optional<engine::ImageResource>>& Images();
    const std::vector<std::optional<engine::TemplateResource>>& Templates();
    const std::vector<std::optional<engine::TextResource>>& Texts();
    const std::vector<std::optional<engine::SoundResource>>& Sounds();

private:
    template <typename T>
    const std::vector<std::optional<T>>& View(std::optional<std::vector<std::optional<T>>>& cache) {
        if (!cache) {
            cache.emplace();
            if (m_Objects) {
                for (const engine::Resource& asset : *m_Objects) {
                    const T* typed = std::get_if<T>(&asset);
                    cache->push_back(typed ? std::optional<T>(*typed) : std::nullopt);
                }
            }
        }
        return *cache;
    }

    std::optional<std::vector<std::optional<engine::ImageResource>>> mImages;
    std::optional<std::vector<std::optional<engine::TemplateResource>>> mTemplates;
    std::optional<std::vector<std::optional<engine::TextResource>>> mTexts;
    std::optional<std::vector<std::optional<engine::SoundResource>>> mSounds;
};

}  // namespace rebound
