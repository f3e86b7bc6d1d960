#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "board/BrickType.h"
#include "screens/guide/FirstLevelGuide.h"
#include "ui/layers/Dialog.h"

namespace rebound {

class GameScreen;

/// Shown before a level starts: its number, a miniature of its board (one pooled miniature per cell, by
/// brick type), the gift of a tag level, the start button and the video button that adds five balls.
class PreviewDialog : public Dialog {
public:
    static constexpr std::string_view TEMPLATE = "UIRes/PreviewDialog";
    static constexpr std::string_view NO_VIDEO = "Fail to load video";
    /// Balls a watched video adds to this game.
    static constexpr int VIDEO_BALLS = 5;

    static void Register();

    /// Fills the dialog for the level the board has just loaded.
    void Fill(int level);
    void OnClick(engine::Node& go) override;

    GameScreen* screen = nullptr;
    int levelId = 0;

private:
    /// The start sound, the miniatures back to their pools, and the board really starts.
    void StartPlaying();
    void StartWithVideo();
    engine::Node& TakeMiniature(int type);
    void RecycleAll();

    /// One pool of miniatures per brick type; a miniature's name is its type and serial, "07-02".
    std::array<std::vector<engine::Node*>, MAX_BRICK_TYPE> mPools;
    std::array<int, MAX_BRICK_TYPE> mSerials{};
    std::vector<engine::Node*> mInUse;
    FirstLevelGuide mGuide;
};

}  // namespace rebound
