#include "screens/LevelEntry.h"

#include <memory>
#include <utility>

#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "ui/Layout.h"
#include "ui/SceneUtil.h"

namespace rebound {
namespace {

constexpr int ROW_LENGTH = 5;
constexpr float STAR_SIZE = 46.0f;

}  // namespace

std::unique_ptr<engine::Node> Level::Build() {
    auto root = std::make_unique<engine::Node>("Level");
    root->Transform().sizeDelta = {SIZE, SIZE};
    root->SetTag(std::string(SceneUtil::TAG_BUTTON_NO_ANIM));
    // The arrow sits half-way to the next entry; the holder turns it towards the next one.
    engine::Node& arrow = Layout::Centered(*root, "arrow", {SIZE, SIZE});
    engine::Node& head = Layout::Centered(arrow, "head", {40.0f, 34.0f}, {SIZE * 0.62f, 0.0f});
    head.Transform().localRotation = -90.0f;
    head.AddComponent<engine::Image>(ScreenStyle::VALUE, engine::ImageShape::Triangle);
    engine::Node& disc = Layout::Centered(*root, "disc", {SIZE - 20.0f, SIZE - 20.0f});
    disc.AddComponent<engine::Image>(ScreenStyle::BUTTON, engine::ImageShape::Circle);
    engine::Node& rim = Layout::Centered(disc, "rim", {SIZE - 20.0f, SIZE - 20.0f});
    rim.AddComponent<engine::Image>(engine::Color{255, 255, 255, 60}, engine::ImageShape::Ring, 8.0f);
    engine::Node& number = Layout::Centered(*root, "number", {SIZE, 80.0f}, {0.0f, 10.0f});
    auto& text = number.AddComponent<engine::Text>("", 60);
    text.bold = true;

    // Look 0: a padlock; look 1: nothing more; looks 2 to 4: one to three stars along the entry's foot.
    engine::Node& lock = Layout::Centered(*root, "look0", {SIZE, SIZE});
    Layout::Centered(lock, "shackle", {44.0f, 48.0f}, {0.0f, -58.0f})
        .AddComponent<engine::Image>(ScreenStyle::WIN, engine::ImageShape::Ring, 8.0f);
    Layout::Centered(lock, "body", {56.0f, 40.0f}, {0.0f, -76.0f})
        .AddComponent<engine::Image>(ScreenStyle::WIN, engine::ImageShape::RoundedRect, 8.0f);
    Layout::Centered(*root, "look1", {SIZE, SIZE});
    for (int stars = 1; stars <= 3; ++stars) {
        engine::Node& look = Layout::Centered(*root, "look" + std::to_string(stars + 1), {SIZE, SIZE});
        for (int i = 0; i < 3; ++i) {
            const bool earned = i < stars;
            const float lift = i == 1 ? 8.0f : 0.0f;
            ScreenParts::Star(look, "star" + std::to_string(i), STAR_SIZE,
                              {(static_cast<float>(i) - 1.0f) * STAR_SIZE, -SIZE * 0.42f + lift},
                              earned ? ScreenStyle::WIN : engine::Color{40, 30, 90, 255});
        }
    }
    root->AddComponent<Level>();
    return root;
}

void Level::Awake() {
    engine::Node& node = GetNode();
    for (int i = 0; i < LOOK_COUNT; ++i)
        mLooks[static_cast<std::size_t>(i)] = SceneUtil::FindChild(&node, "look" + std::to_string(i));
    mArrow = SceneUtil::FindChild(&node, "arrow");
    mArrowImage = SceneUtil::FindChildComponent<engine::Image>(&node, "head");
    mDisc = SceneUtil::FindChildComponent<engine::Image>(&node, "disc");
    mNumber = SceneUtil::FindChildComponent<engine::Text>(&node, "number");
}

int Level::ArrowState(int position, int levelCount) {
    if (position + 1 == levelCount) return 3;
    if (position % ROW_LENGTH == ROW_LENGTH - 1) return 2;
    return (position / ROW_LENGTH) % 2;
}

void Level::Show(int position, int level, int levelCount, int stars, std::string sheetName) {
    index = position;
    levelId = level;
    id = level;
    levelName = std::move(sheetName);
    GetNode().SetName("lv_" + std::to_string(level));
    mArrowState = ArrowState(position, levelCount);
    mArrow->Transform().localRotation = ArrowRotZ[static_cast<std::size_t>(mArrowState)];
    mArrow->SetActive(mArrowState < 3);
    mNumber->text = std::to_string(level);
    star = stars;
    if (star != mStar) Draw();
}

void Level::Draw() {
    for (int i = 0; i < LOOK_COUNT; ++i) mLooks[static_cast<std::size_t>(i)]->SetActive(i == star + 1);
    const bool locked = star < 0;
    mArrowImage->color = locked ? sColor2 : sColor1;
    mNumber->color = locked ? sColor3 : sColor1;
    mDisc->color = locked ? engine::Color{120, 110, 170, 255} : ScreenStyle::BUTTON;
    mStar = star;
}

}  // namespace rebound
