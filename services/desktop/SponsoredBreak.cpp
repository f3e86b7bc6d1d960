/*
 * Puts a timed overlay on the screen and reports once whether it ran to its end. Opening it builds
 * the nodes in code on a canvas of its own and attaches the component that counts down. The frame
 * update and the close button both finish through one ending step, which a flag lets through a
 * single time.
 */
#include "services/desktop/SponsoredBreak.h"

#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"

namespace rebound {
namespace {

// Both anchors sit at the parent's middle, so the size delta is the full size and the position is
// an offset from that middle.
engine::Node& Centered(engine::Node& parent, const char* name, engine::Vec2 position, engine::Vec2 size) {
    engine::Node& node = parent.CreateChild(name);
    engine::RectTransform& t = node.Transform();
    t.anchorMin = t.anchorMax = {0.5f, 0.5f};
    t.sizeDelta = size;
    t.SetAnchoredPosition(position);
    return node;
}

}  // namespace

SponsoredBreak& SponsoredBreak::Open(engine::Node& parent, float seconds, std::function<void(bool)> onEnd) {
    engine::Canvas& canvas = engine::Canvas::CreateScreenCanvas(parent, NODE_NAME, SORTING_ORDER);
    engine::Node& root = canvas.GetNode();
    // The backdrop takes every press, so nothing below it can be touched during the break.
    engine::Node& backdrop = root.CreateChild("backdrop");
    // Anchors at opposite corners with a zero size delta stretch the backdrop over the whole
    // canvas.
    backdrop.Transform().anchorMin = {0.0f, 0.0f};
    backdrop.Transform().anchorMax = {1.0f, 1.0f};
    backdrop.Transform().sizeDelta = {0.0f, 0.0f};
    backdrop.AddComponent<engine::Image>(engine::Color{12, 14, 28, 240});
    backdrop.AddComponent<engine::Button>();

    engine::Node& title = Centered(root, "title", {0.0f, 240.0f}, {900.0f, 120.0f});
    title.AddComponent<engine::Text>("Sponsored break", 84, engine::Color{255, 214, 90, 255}).bold = true;
    engine::Node& note = Centered(root, "note", {0.0f, 120.0f}, {900.0f, 80.0f});
    note.AddComponent<engine::Text>("Your reward comes when the break ends", 40,
                                    engine::Color{210, 214, 230, 255});
    engine::Node& count = Centered(root, "count", {0.0f, -60.0f}, {600.0f, 200.0f});

    engine::Node& close = Centered(root, "close", {0.0f, -380.0f}, {360.0f, 120.0f});
    close.AddComponent<engine::Image>(engine::Color{70, 76, 110, 255}, engine::ImageShape::RoundedRect,
                                      24.0f);
    engine::Node& closeLabel = Centered(close, "label", {0.0f, 0.0f}, {360.0f, 120.0f});
    closeLabel.AddComponent<engine::Text>("Close", 48, engine::Color{255, 255, 255, 255});

    auto& view = root.AddComponent<SponsoredBreak>();
    view.mRemaining = seconds;
    view.mOnEnd = std::move(onEnd);
    // The count text must be set before ShowCount, which writes through this pointer without a
    // check. Showing it here puts the full length on screen before the first update. A length of 0
    // or less ends as watched at the first update.
    view.mCount = &count.AddComponent<engine::Text>("", 160, engine::Color{255, 255, 255, 255});
    view.ShowCount();
    close.AddComponent<engine::Button>().AddClickListener([&view] { view.Close(); });
    return view;
}

void SponsoredBreak::Update() {
    if (mEnded) return;
    mRemaining -= engine::Time::DeltaTime();
    if (mRemaining <= 0.0f) return End(true);
    ShowCount();
}

void SponsoredBreak::ShowCount() {
    // Rounding up keeps a started second on show: 4.2 left reads 5 and 0.1 left reads 1.
    mCount->text = std::to_string(static_cast<int>(std::ceil(mRemaining)));
}

void SponsoredBreak::End(bool watched) {
    if (mEnded) return;
    // The flag is set before the callback runs, so a Close from inside it returns at once and the
    // result is reported only once.
    mEnded = true;
    GetNode().Destroy();
    if (mOnEnd) mOnEnd(watched);
}

}  // namespace rebound
