#pragma once

#include <array>
#include <string_view>

#include "ui/layers/Dialog.h"

namespace rebound {

class BrickGame;

/// The help: two pages, the items of the item bar and the special bricks, each entry with its picture,
/// its name and what it does (from the item and skill tables). "Item" and "Obstacle" turn the pages;
/// "close" resumes the board.
class DescriptionDialog : public Dialog {
public:
    static constexpr std::string_view TEMPLATE = "UIRes/DescriptionDialog";

    static void Register();

    /// The two pages and their tab highlights, items first.
    std::array<engine::Node*, 2> m_Pages{};
    std::array<engine::Node*, 2> m_TabHighlights{};
    BrickGame* brickGame = nullptr;

    void ShowPage(int index);
    int Page() const { return mPage; }

    void OnShow() override;
    void OnClick(engine::Node& go) override;
    /// The back key closes it as "close" does: a board paused for the help must not stay paused.
    void OnBackPressed() override;

private:
    int mPage = 0;
};

}  // namespace rebound
