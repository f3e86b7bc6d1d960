/*
 * Gives bounds-checked access to a configured asset list, plus four per-kind views that share the
 * View template and are returned by reference to the kept copy.
 */
#include "ui/AssetArray.h"

namespace rebound {

std::optional<engine::Resource> AssetArray::Get(int index) const {
    // With three assets, indices 0 to 2 pass, while -1 and 3 give none.
    if (!m_Objects || index < 0 || index >= Count()) return std::nullopt;
    return (*m_Objects)[static_cast<std::size_t>(index)];
}

void AssetArray::Set(int index, engine::Resource asset) {
    if (!m_Objects || index < 0 || index >= Count()) return;
    (*m_Objects)[static_cast<std::size_t>(index)] = std::move(asset);
}

const std::vector<std::optional<engine::ImageResource>>& AssetArray::Images() {
    return View(mImages);
}
const std::vector<std::optional<engine::TemplateResource>>& AssetArray::Templates() {
    return View(mTemplates);
}
const std::vector<std::optional<engine::TextResource>>& AssetArray::Texts() {
    return View(mTexts);
}
const std::vector<std::optional<engine::SoundResource>>& AssetArray::Sounds() {
    return View(mSounds);
}

}  // namespace rebound
