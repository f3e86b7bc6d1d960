#pragma once

#include <memory>

#include "ui/layers/LayerMain.h"

namespace engine {
class Node;
class PhysicsWorld;
class Text;
}  // namespace engine

namespace rebound {

class BoardScene;
class BrickGame;

/// The game screen: the one board of the application with its top bar (level, score, home) and the
/// result banner. It is pushed with a START_LEVEL message naming the level to play.
class GameScreen : public LayerMain {
public:
    /// Message.what of a push that starts level arg1.
    static constexpr int START_LEVEL = 1;

    /// Builds the screen, inactive, under parent, with the board in world.
    static GameScreen& Build(engine::Node& parent, engine::PhysicsWorld& world);
    ~GameScreen() override;

    BrickGame& Game() const;
    BoardScene& Board() const { return *mBoard; }

    bool HandleMessage(const Message& msg) override;
    void OnClick(engine::Node& go) override;
    /// Leaving a level is done with the home button; the back key does nothing here.
    void OnBackPressed() override {}
    void Update() override;
    /// The keyboard's shortcuts: C collects the balls, R restarts the level.
    void OnKey(char key);

private:
    void BuildTopBar(engine::Node& root);
    void BuildResultBanner(engine::Node& root);
    void StartLevel(int level);

    std::unique_ptr<BoardScene> mBoard;
    int mLevel = 0;
    engine::Text* mLevelText = nullptr;
    engine::Text* mScore = nullptr;
    engine::Node* mBanner = nullptr;
    engine::Text* mResult = nullptr;
    int mShownScore = -1;
};

}  // namespace rebound
