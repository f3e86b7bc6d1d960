#pragma once

#include <array>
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

/// One entry of the level select's path: a level's number, its lock or its stars, the arrow to the
/// next level along the snake, and the gift that marks a tag level.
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
    /// How long the gift's appear or disappear effect plays before the entry changes its look.
    static constexpr float TAG_EFFECT_SECONDS = 1.3f;

    /// The entry's view, for the list's template.
    static std::unique_ptr<engine::Node> Build();

    /// Shows level levelId at list position index; star: -1 locked, 0 open, 1 to 3 stars earned; tag: a
    /// tag level not passed yet; tagChanged: the level was shown with the other tag state before, so the
    /// change plays its effect.
    void Show(int index, int levelId, int levelCount, int star, std::string levelName, bool tag,
              bool tagChanged);
    /// The arrow state of a position in a list of levelCount levels (3 = no arrow).
    static int ArrowState(int index, int levelCount);
    /// Enters or leaves the tag look: at once, or after the gift's effect has played.
    void SetTag(bool tag, bool animate);
    /// The rectangle a guide points at.
    engine::Node* Target() const { return mTarget; }

    int levelId = 0;
    int index = 0;
    int id = 0;
    std::string levelName;
    int star = -1;
    int mStar = -2;
    int mArrowState = -1;
    bool inTag = false;

private:
    void Awake() override;
    void Update() override;
    void Draw();
    void ApplyTag();

    std::array<engine::Node*, LOOK_COUNT> mLooks{};
    engine::Node* mArrow = nullptr;
    engine::Image* mArrowImage = nullptr;
    engine::Image* mDisc = nullptr;
    engine::Text* mNumber = nullptr;
    engine::Node* mTag = nullptr;
    engine::Text* mTagNumber = nullptr;
    engine::Node* mTarget = nullptr;
    /// The appear or disappear effect on show, and the time until the look follows it.
    engine::Node* mTagEffect = nullptr;
    float mTagDelay = 0.0f;
};

}  // namespace rebound
