#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "board/BrickType.h"
#include "screens/guide/FirstLevelGuide.h"
#include "ui/layers/Dialog.h"

namespace rebound {

class GameScreen;

/// Shown before a level starts: its number, a miniature of its board and the start button.
class PreviewDialog : public Dialog {
public:
    static constexpr std::string_view TEMPLATE = "UIRes/PreviewDialog";

    static void Register();

    /// Fills the dialog for the level the board has just loaded.
    void Fill(int level);
    void OnClick(engine::Node& go) override;

    GameScreen* screen = nullptr;
    int levelId = 0;

private:
    engine::Node& TakeMiniature(int type);
    void RecycleAll();

    /// One pool of miniatures per brick type; a miniature's name is its type and serial, "07-02".
    std::array<std::vector<engine::Node*>, MAX_BRICK_TYPE> mPools;
    std::array<int, MAX_BRICK_TYPE> mSerials{};
    std::vector<engine::Node*> mInUse;
    FirstLevelGuide mGuide;
};

}  // namespace rebound
