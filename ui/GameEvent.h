#pragma once

#include <string_view>

namespace rebound {

/// The names of the game's events; each constant's text is its own name. All go through the plain
/// EventDispatcher except OnAddTagGift, which carries the tag brick's world position.
class GameEvent {
public:
    GameEvent() = delete;

    static constexpr std::string_view OnGameStartEvent = "OnGameStartEvent";
    static constexpr std::string_view OnReallyStart = "OnReallyStart";
    static constexpr std::string_view OnShoottingEvent = "OnShoottingEvent";
    static constexpr std::string_view OnAllBallRecycleEvent = "OnAllBallRecycleEvent";
    static constexpr std::string_view OnRoundEndEvent = "OnRoundEndEvent";
    static constexpr std::string_view OnScoreChangeEvent = "OnScoreChangeEvent";
    static constexpr std::string_view OnGameOverEvent = "OnGameOverEvent";
    static constexpr std::string_view OnGameWinEvent = "OnGameWinEvent";
    static constexpr std::string_view OnGemsChangeEvent = "OnGemsChangeEvent";
    static constexpr std::string_view OnActiveItemChange = "OnActiveItemChange";
    static constexpr std::string_view OnBreakTagBrick = "OnBreakTagBrick";
    static constexpr std::string_view OnAddTagGift = "OnAddTagGift";
    static constexpr std::string_view OnCloseItemTipGuide = "OnCloseItemTipGuide";
};

}  // namespace rebound
