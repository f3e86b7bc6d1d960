#pragma once

#include <memory>

namespace engine {
class Node;
class Template;
class Text;
}  // namespace engine

namespace rebound {

class BrickGamePanels;

/// The game screen's top bar: the level (or the mode) with the stars under it, the score with the
/// level's progress bar, the tag gift, the help and pause buttons.
struct GameTopBar {
    engine::Text* levelCaption = nullptr;
    engine::Text* level = nullptr;
    /// Everything of the bar, to animate as one.
    engine::Node* group = nullptr;
    /// The gift that flies from a broken tag brick to the bar; the panels keep a pointer to it.
    std::unique_ptr<engine::Template> flyingGift;

    /// Builds the bar in a group under parent (canvas space) and hands its score, progress, stars and gift
    /// to panels.
    static GameTopBar Build(engine::Node& parent, BrickGamePanels& panels);
};

}  // namespace rebound
