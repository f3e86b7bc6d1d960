#pragma once

#include <memory>

#include "ui/layers/LayerMain.h"
#include "ui/recycler/GeneralAdapter.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace rebound {

class GameScreen;
class Level;
class RecyclerView;

/// The level list's adapter: level numbers 1 to the level count, each drawn by a Level entry.
class LevelAdapter : public GeneralAdapter<int> {
public:
    LevelAdapter(LayerMain& panel, GameScreen& game) : mPanel(panel), mGame(game) {}

    void Convert(GeneralViewHolder& holder, const int& level, int position, bool layouting) override;
    std::unique_ptr<ViewHolder> OnCreateViewHolder(engine::Node& parent, int viewType) override;

    /// The entry that shows level 1 now, or none.
    Level* mLevel1 = nullptr;

private:
    void OnEntryClick(engine::Node& entry);

    LayerMain& mPanel;
    GameScreen& mGame;
};

/// The home screen: every level along a snake-shaped path, the gem and star counts and the other modes.
class LevelPanel : public LayerMain {
public:
    /// Builds the screen, inactive, under parent; its levels start on game.
    static LevelPanel& Build(engine::Node& parent, GameScreen& game);
    ~LevelPanel() override;

    void OnShow() override;
    void OnClick(engine::Node& go) override;
    /// The home screen is the bottom of the stack: the back key leaves it alone.
    void OnBackPressed() override {}

    /// Scrolls to the first level not passed yet and redraws the path.
    void UnlockNewLevel();
    /// Redraws the entries from the passed-level record, keeping the layout.
    void RefreshLevelGrid();

    RecyclerView* mRecyclerView = nullptr;
    std::unique_ptr<LevelAdapter> mLevelAdapter;
    /// The sign-in opened by itself in this run of the game.
    bool mHasShowSignPanel = false;
    /// The player closed the sign-in: nothing opens by itself any more in this run.
    bool hidePopUp = false;

private:
    void BuildList();
    void RefreshCounts();
    void OnGameWin();
    void StartMode(int mode);

    GameScreen* mGame = nullptr;
    engine::Node* mList = nullptr;
    engine::Node* mLayout = nullptr;
    LevelAdapter::Templates mTemplates;
    engine::Text* mGemText = nullptr;
    engine::Text* mStarText = nullptr;
};

}  // namespace rebound
