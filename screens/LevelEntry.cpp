/*
 * Builds and drives one reusable entry of a level list. Build creates every look as a named child,
 * Awake finds those children again by name, and Show then fills the entry for a level by switching
 * them on and off. An entry can be shown again for another level, so Show has to overwrite
 * whatever the previous one left. A change of the tag look may be delayed by an effect, which
 * Update counts down and then settles through ApplyTag.
 */
#include "screens/LevelEntry.h"

#include <memory>
#include <utility>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "screens/ScreenStyle.h"
#include "screens/levelselect/LevelSelectParts.h"
#include "ui/Layout.h"
#include "ui/SceneUtil.h"
#include "ui/animation/UIAnimationManager.h"

namespace rebound {
namespace {

// Must equal the column count of the grid that lays the entries out, or the arrows turn down at
// the wrong places.
constexpr int ROW_LENGTH = 5;
constexpr float STAR_SIZE = 58.0f;
constexpr engine::Color STAR_DIM{70, 62, 120, 255};
constexpr engine::Color LOCKED_DISC{196, 190, 232, 255};
constexpr engine::Color TAG_DISC{214, 58, 118, 255};

}  // namespace

std::unique_ptr<engine::Node> Level::Build() {
    auto root = std::make_unique<engine::Node>("Level");
    root->Transform().sizeDelta = {SIZE, SIZE};
    root->SetTag(std::string(SceneUtil::TAG_BUTTON_NO_ANIM));
    // The arrow sits half-way to the next entry; the holder turns it towards the next one.
    engine::Node& arrow = Layout::Centered(*root, "arrow", {SIZE, SIZE});
    // The head stands 0.62 * 176 = 109.12 from the centre of its holder. The holder is centred on
    // the entry, so turning the holder swings the head around the entry.
    engine::Node& head = Layout::Centered(arrow, "head", {40.0f, 34.0f}, {SIZE * 0.62f, 0.0f});
    head.Transform().localRotation = -90.0f;
    head.AddComponent<engine::Image>(ScreenStyle::VALUE, engine::ImageShape::Triangle);
    // A darker disc under the face gives the entry its depth.
    Layout::Centered(*root, "shade", {SIZE - 20.0f, SIZE - 20.0f}, {0.0f, -8.0f})
        .AddComponent<engine::Image>(engine::Color{0, 0, 0, 90}, engine::ImageShape::Circle);
    engine::Node& disc = Layout::Centered(*root, "disc", {SIZE - 20.0f, SIZE - 20.0f});
    disc.AddComponent<engine::Image>(ScreenStyle::BUTTON, engine::ImageShape::Circle);
    Layout::Centered(disc, "rim", {SIZE - 20.0f, SIZE - 20.0f})
        .AddComponent<engine::Image>(engine::Color{255, 255, 255, 60}, engine::ImageShape::Ring, 8.0f);
    Layout::Centered(*root, "target", {SIZE - 20.0f, SIZE - 20.0f});
    engine::Node& number = Layout::Centered(*root, "number", {SIZE, 80.0f}, {0.0f, 10.0f});
    auto& text = number.AddComponent<engine::Text>("", 60);
    text.bold = true;

    // A tag level shows a gift with its number on it instead of the plain number.
    engine::Node& tag = Layout::Centered(*root, "tag", {SIZE, SIZE});
    LevelSelectParts::Icon(tag, "gift", "home_tag", SIZE * 0.62f, {0.0f, 16.0f}, TAG_DISC);
    engine::Node& tagNumber = Layout::Centered(tag, "tagNumber", {SIZE, 50.0f}, {0.0f, -46.0f});
    auto& tagText = tagNumber.AddComponent<engine::Text>("", 40);
    tagText.bold = true;
    // Hidden to match inTag, which starts false: SetTag(false, ...) on a new entry returns early
    // and would not hide it.
    tag.SetActive(false);

    // Look 0: a padlock; look 1: nothing more; looks 2 to 4: one to three stars along the entry's foot.
    engine::Node& lock = Layout::Centered(*root, "look0", {SIZE, SIZE});
    LevelSelectParts::Icon(lock, "lock", "home_lock", 64.0f, {0.0f, -64.0f}, ScreenStyle::WIN);
    Layout::Centered(*root, "look1", {SIZE, SIZE});
    // The child's name is the star count plus one, so two stars make "look3", the look that Draw
    // picks for star 2.
    for (int stars = 1; stars <= 3; ++stars) {
        engine::Node& look = Layout::Centered(*root, "look" + std::to_string(stars + 1), {SIZE, SIZE});
        for (int i = 0; i < 3; ++i) {
            // The middle star sits 10 higher than its neighbours, which gives the row a slight
            // arch.
            const float lift = i == 1 ? 10.0f : 0.0f;
            engine::Node& star = LevelSelectParts::Icon(
                look, "star" + std::to_string(i), "home_star", STAR_SIZE,
                {(static_cast<float>(i) - 1.0f) * STAR_SIZE * 0.92f, -SIZE * 0.44f + lift}, ScreenStyle::WIN);
            // All three stars are there in each look; those not earned are only dimmed. With two
            // stars, 0 and 1 stay bright and 2 is dimmed.
            if (i >= stars) star.GetComponent<engine::Image>()->color = STAR_DIM;
        }
    }
    // Added after the children, because Awake looks them up by name.
    root->AddComponent<Level>();
    return root;
}

// The names must match those given in Build. The pointers found here are used without a null check
// later on.
void Level::Awake() {
    engine::Node& node = GetNode();
    for (int i = 0; i < LOOK_COUNT; ++i)
        mLooks[static_cast<std::size_t>(i)] = SceneUtil::FindChild(&node, "look" + std::to_string(i));
    mArrow = SceneUtil::FindChild(&node, "arrow");
    mArrowImage = SceneUtil::FindChildComponent<engine::Image>(&node, "head");
    mDisc = SceneUtil::FindChildComponent<engine::Image>(&node, "disc");
    mNumber = SceneUtil::FindChildComponent<engine::Text>(&node, "number");
    mTag = SceneUtil::FindChild(&node, "tag");
    mTagNumber = SceneUtil::FindChildComponent<engine::Text>(&node, "tagNumber");
    mTarget = SceneUtil::FindChild(&node, "target");
}

// The end of the list is tested before the end of a row, so a last level that closes a row gets no
// arrow. With 12 levels, position 3 gives 0, position 4 gives 2 (down), position 5 gives 1 and
// position 11 gives 3.
int Level::ArrowState(int position, int levelCount) {
    if (position + 1 == levelCount) return 3;
    if (position % ROW_LENGTH == ROW_LENGTH - 1) return 2;
    return (position / ROW_LENGTH) % 2;
}

void Level::Show(int position, int level, int levelCount, int stars, std::string sheetName, bool tag,
                 bool tagChanged) {
    index = position;
    levelId = level;
    id = level;
    levelName = std::move(sheetName);
    GetNode().SetName("lv_" + std::to_string(level));
    mArrowState = ArrowState(position, levelCount);
    mArrow->Transform().localRotation = ArrowRotZ[static_cast<std::size_t>(mArrowState)];
    // State 3 still has an angle in ArrowRotZ, so the lookup stays in range although the arrow is
    // then hidden.
    mArrow->SetActive(mArrowState < 3);
    mNumber->text = std::to_string(level);
    // Both captions are set whichever is visible, so a later tag change only has to switch nodes.
    mTagNumber->text = mNumber->text;
    star = stars;
    // mStar is the star value last drawn. It starts at -2, which is no valid value, so the first
    // showing draws.
    if (star != mStar) Draw();
    if (tagChanged) {
        // The entry may have shown another level: it starts from this level's old look.
        SetTag(!tag, false);
        // The call before this one left inTag at the opposite value; otherwise SetTag would see no
        // change and play nothing.
        SetTag(tag, true);
    } else {
        SetTag(tag, false);
    }
}

// The look's index is star + 1: -1 activates look 0 and 3 activates look 4.
void Level::Draw() {
    for (int i = 0; i < LOOK_COUNT; ++i) mLooks[static_cast<std::size_t>(i)]->SetActive(i == star + 1);
    const bool locked = star < 0;
    mArrowImage->color = locked ? sColor2 : sColor1;
    mNumber->color = locked ? sColor3 : sColor1;
    mDisc->color = locked ? LOCKED_DISC : ScreenStyle::BUTTON;
    mStar = star;
}

// inTag takes the new value at once, while the visible nodes follow only when ApplyTag runs. A
// running effect is ended before the comparison, so even a call with the same tag cuts it short
// and settles the look.
void Level::SetTag(bool tag, bool animate) {
    if (mTagEffect) {
        // A change while the effect plays: the pending look is settled first.
        mTagEffect->Destroy();
        mTagEffect = nullptr;
        ApplyTag();
    }
    if (tag == inTag) return;
    inTag = tag;
    if (!animate) {
        ApplyTag();
        return;
    }
    engine::Node& effect =
        LevelSelectParts::Icon(*mTarget, "tagEffect", "home_tag", SIZE * 0.7f, {}, ScreenStyle::WIN);
    UIAnimationManager::Instance().StartAnimation(tag ? "tag_appear" : "tag_disappear", effect);
    mTagEffect = &effect;
    mTagDelay = TAG_EFFECT_SECONDS;
}

// The gift and the plain number exclude each other, so both are switched together.
void Level::ApplyTag() {
    mTag->SetActive(inTag);
    mNumber->GetNode().SetActive(!inTag);
}

// mTagEffect doubles as the flag for a pending change; while it is null there is nothing to count
// down.
void Level::Update() {
    if (!mTagEffect) return;
    mTagDelay -= engine::Time::DeltaTime();
    if (mTagDelay > 0.0f) return;
    mTagEffect->Destroy();
    mTagEffect = nullptr;
    ApplyTag();
}

}  // namespace rebound
