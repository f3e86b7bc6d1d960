#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "ui/layers/Dialog.h"

namespace engine {
class Node;
}

namespace rebound {

/// Shown when a level that introduces a special brick or an item starts: what the newcomer does, and for an
/// item that it is free on this level. Closing it lets the board lead the player to the item's button.
class ItemGuideDialog : public Dialog {
public:
    static constexpr std::string_view TEMPLATE = "UIRes/ItemGuideDialog";
    /// Eleven special bricks, then the five items of the item bar.
    static constexpr int ENTRY_COUNT = 16;
    static constexpr int FIRST_ITEM_ENTRY = 11;

    static void Register();
    /// The entry of a level by its layout sheet name; -1 for a level that introduces nothing.
    static int GuideIndex(std::string_view levelName);
    /// Opens the guide of a level that has one; none otherwise.
    static ItemGuideDialog* ShowFor(int levelId, std::string_view levelName);

    void OnClick(engine::Node& go) override;

    int levelId = 0;
    /// The entry on show.
    int index = -1;

private:
    static std::unique_ptr<engine::Node> Build();
    void ShowEntry(int entry);

    std::array<engine::Node*, ENTRY_COUNT> mEntries{};
    engine::Node* mFree = nullptr;
};

}  // namespace rebound
