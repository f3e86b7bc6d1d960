#pragma once

#include <memory>
#include <string>
#include <vector>

#include "screens/guide/FirstLevelGuide.h"
#include "ui/layers/LayerMain.h"
#include "ui/recycler/GeneralAdapter.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace rebound {

class ExtraBallOffer;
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
    /// The tag state each level was last drawn with (-1 never drawn): entries are reused for other
    /// levels, so a level's change of tag is told from here.
    std::vector<signed char> mTagShown;
    void OnEntryClick(engine::Node& entry);

    LayerMain& mPanel;
    GameScreen& mGame;
};

/// The home screen: every level along a snake-shaped path, the gem and star counts, the extra balls on
/// offer with the time a bought grant has left, the other modes, the shop, the skins, the sign-in and the
/// settings; the daily bonus at its first showing of a day.
class LevelPanel : public LayerMain {
public:
    /// Builds the screen, inactive, under parent; its levels start on game.
    static LevelPanel& Build(engine::Node& parent, GameScreen& game);
    ~LevelPanel() override;

    void OnShow() override;
    void OnClick(engine::Node& go) override;
    /// The home screen is the bottom of the stack: the back key leaves it alone.
    void OnBackPressed() override {}
    /// Keeps the extra-ball time text running.
    void Update() override;

    /// Scrolls to the first level not passed yet and redraws the path.
    void UnlockNewLevel();
    /// Redraws the entries from the passed-level record, keeping the layout.
    void RefreshLevelGrid();

    RecyclerView* mRecyclerView = nullptr;
    std::unique_ptr<LevelAdapter> mLevelAdapter;
    /// The extra balls on offer; asks once per life of the screen.
    std::unique_ptr<ExtraBallOffer> mExtraBallOffer;
    /// The sign-in opened by itself in this run of the game.
    bool mHasShowSignPanel = false;
    /// The player closed the sign-in: nothing opens by itself any more in this run.
    bool hidePopUp = false;

private:
    static void BuildTopBar(engine::Node& root, LevelPanel& screen);
    static void BuildBottomBar(engine::Node& root);
    void BuildList();
    void RefreshCounts();
    void OnGameWin();
    void OnGemsChange();
    void StartMode(int mode);
    /// Leads a new player to level 1 while the first-level guide is on.
    void GuideStep();

    GameScreen* mGame = nullptr;
    engine::Node* mList = nullptr;
    engine::Node* mLayout = nullptr;
    LevelAdapter::Templates mTemplates;
    engine::Text* mGemText = nullptr;
    engine::Text* mStarText = nullptr;
    engine::Text* mBallTimeText = nullptr;
    /// Reused each frame for the time text, so the frame does not allocate.
    std::string mBallTime;
    FirstLevelGuide mGuide;
};

}  // namespace rebound
