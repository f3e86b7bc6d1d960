#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace rebound {

/// One entry of the level select's path: a level's number, its lock or its stars, and the arrow to the
/// next level along the snake.
class Level : public engine::Component {
public:
    /// The five looks by star + 1: locked, open without stars, one to three stars.
    static constexpr int LOOK_COUNT = 5;
    /// The arrow's turn by arrow state: along an even row, along an odd row, down to the next row.
    static constexpr std::array<float, 4> ArrowRotZ{180.0f, 0.0f, -90.0f, 0.0f};
    static constexpr engine::Color sColor1{255, 255, 255, 255};
    static constexpr engine::Color sColor2{255, 255, 255, 120};
    static constexpr engine::Color sColor3{62, 31, 188, 255};
    static constexpr float SIZE = 176.0f;

    /// The entry's view, for the list's template.
    static std::unique_ptr<engine::Node> Build();

    /// Shows level levelId at list position index; star: -1 locked, 0 open, 1 to 3 stars earned.
    void Show(int index, int levelId, int levelCount, int star, std::string levelName);
    /// The arrow state of a position in a list of levelCount levels (3 = no arrow).
    static int ArrowState(int index, int levelCount);

    int levelId = 0;
    int index = 0;
    int id = 0;
    std::string levelName;
    int star = -1;
    int mStar = -2;
    int mArrowState = -1;

private:
    void Awake() override;
    void Draw();

    std::array<engine::Node*, LOOK_COUNT> mLooks{};
    engine::Node* mArrow = nullptr;
    engine::Image* mArrowImage = nullptr;
    engine::Image* mDisc = nullptr;
    engine::Text* mNumber = nullptr;
};

}  // namespace rebound
