/*
 * Checks how tags turn nodes into buttons and when a press reaches the handler. A test adds tagged
 * nodes, wires them, queues taps and steps the loop, and the handler notes the clicked node's name
 * in clicks. Buttons without animation call it in the press frame; animated ones run the press
 * animation first, ignore presses meanwhile and call it at the end. Nodes have to be in the layer
 * before WireLayer, which walks its tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/input/Button.h"
#include "engine/storage/KeyValueStorage.h"
#include "services/GameData.h"
#include "tests/engine/audio/FakeAudioBackend.h"
#include "tests/ui/animation/AnimationFixture.h"
#include "ui/SceneUtil.h"
#include "ui/SoundManager.h"

namespace rebound {
namespace {

using engine::Node;

// A layer with buttons, pressed through the real input path: each frame the loop dispatches the queued
// presses, then advances the animations. DT is 3 frames of 24, so "button_click" (6 frames) ends in the
// third frame after the press.
class ButtonWiringTest : public testing::AnimationFixture {
protected:
    void SetUp() override {
        AnimationFixture::SetUp();
        layer = &AddBox(*canvas, "layer", {0, 0});
        layer->Transform().sizeDelta = {1080, 1920};
    }
    void TearDown() override {
        // The sound test's manager goes before the storage it reads from.
        if (Node* sound = scene.Root().FindDirectChild("SoundManager")) {
            sound->Destroy();
            // Destroy alone waits for the end of a frame, and no frame follows here, so the flush
            // carries it out before the audio and the storage are taken away.
            scene.FlushDestroyed();
        }
        engine::Audio::Install(nullptr);
        GameData::ResetForTests();
        engine::PlayerStorage::Install(nullptr);
        AnimationFixture::TearDown();
    }

    Node& AddButton(std::string name, std::string tag, engine::Vec2 lowerLeft) {
        Node& node = AddBox(*layer, std::move(name), lowerLeft);
        node.SetTag(std::move(tag));
        return node;
    }
    // A tap in the middle of node, as one frame's input.
    void Tap(const Node& node) {
        // The point is in the node's own coordinates. The tap is only queued here and does nothing
        // until the next Frame.
        const engine::Vec2 centre = node.Transform().LocalToWorld({50, 50});
        loop.Input().PushPointerDown(centre);
        loop.Input().PushPointerUp(centre);
    }
    void WireLayer() {
        SceneUtil::AttachButtonsInViewTree(layer,
                                           [this](Node& clicked) { clicks.push_back(clicked.Name()); });
    }

    Node* layer = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(ButtonWiringTest, AnUnanimatedButtonCallsItsHandlerInThePressFrame) {
    Node& close = AddButton("close", "ButtonNoAnim", {100, 100});
    Node& tagged = AddButton("shopClose", "CloseButton", {300, 100});
    WireLayer();
    Tap(close);
    Tap(tagged);
    Frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"close", "shopClose"}));
    EXPECT_FALSE(UIAnimationManager::IsAnimating(close));
    EXPECT_FALSE(UIAnimationManager::IsAnimating(tagged))
        << "any tag with the word is wired, without animation";
}

TEST_F(ButtonWiringTest, AnAnimatedButtonCallsItsHandlerWhenThePressAnimationEnds) {
    // These two tags animate the press, unlike ButtonNoAnim and CloseButton in the test above.
    const std::pair<const char*, float> cases[] = {{"Button", 100}, {"ButtonAligned", 400}};
    for (const auto& [tag, x] : cases) {
        SCOPED_TRACE(tag);
        clicks.clear();
        Node& sure = AddButton(std::string("sure") + tag, tag, {x, 400});
        SceneUtil::AttachButton(
            &sure, [this](Node& clicked) { clicks.push_back(clicked.Name()); }, false);
        Tap(sure);
        // Input is dispatched before the animations move, so the animation started by this press
        // advances in the same step. That is why three steps, not four, take it to 9.
        Frame();  // press; the animation is at frame 3
        EXPECT_TRUE(clicks.empty());
        EXPECT_TRUE(UIAnimationManager::IsAnimatingClick(sure));
        Tap(sure);  // a second press while it runs
        Frame();    // frame 6: not past the end yet
        EXPECT_TRUE(clicks.empty());
        Frame();  // frame 9: ended
        EXPECT_EQ(clicks, (std::vector<std::string>{sure.Name()}));
        EXPECT_FALSE(UIAnimationManager::IsAnimatingClick(sure));
        Frames(3);
        EXPECT_EQ(clicks.size(), 1u) << "the ignored press left nothing behind";

        Tap(sure);
        Frames(3);
        EXPECT_EQ(clicks.size(), 2u) << "after the animation the button works again";
        EXPECT_EQ(sure.Transform().localScale, (engine::Vec2{1, 1}));
    }
}

TEST_F(ButtonWiringTest, TwoPressesInOneFrameClickOnce) {
    Node& sure = AddButton("sure", "Button", {100, 400});
    WireLayer();
    Tap(sure);
    // Both presses are dispatched before the animation moves. The second finds it already running
    // and is dropped, just as one arriving a frame later would be.
    Tap(sure);
    Frames(4);
    EXPECT_EQ(clicks, (std::vector<std::string>{"sure"}));
}

TEST_F(ButtonWiringTest, OnlyButtonTagsAreWiredAndRewiringCanReplaceListeners) {
    Node& plain = AddButton("title", "", {100, 700});
    Node& other = AddButton("icon", "Untagged", {300, 700});
    // The panel has no button tag, so deep is found only if the walk goes on below nodes that are
    // not wired themselves.
    Node& nested = AddBox(AddButton("panel", "", {500, 700}), "deep");
    nested.SetTag("ButtonNoAnim");
    WireLayer();
    EXPECT_EQ(plain.GetComponent<engine::Button>(), nullptr);
    EXPECT_EQ(other.GetComponent<engine::Button>(), nullptr);
    ASSERT_NE(nested.GetComponent<engine::Button>(), nullptr) << "the whole subtree is wired";

    WireLayer();  // layers wire without removing: both listeners run
    // Click skips the input queue, and this tag has no animation, so both listeners have run when
    // it returns.
    nested.GetComponent<engine::Button>()->Click();
    EXPECT_EQ(clicks.size(), 2u);
    clicks.clear();
    // The last argument, true, drops the two listeners already on the button, so the next click
    // notes one line instead of three.
    SceneUtil::AttachButton(
        &nested, [this](Node&) { clicks.push_back("replaced"); }, true);
    nested.GetComponent<engine::Button>()->Click();
    EXPECT_EQ(clicks, (std::vector<std::string>{"replaced"}));
    EXPECT_EQ(SceneUtil::AttachButton(nullptr, {}, true), nullptr);
    SceneUtil::AttachButtonsInViewTree(nullptr, {});
}

TEST_F(ButtonWiringTest, AButtonThatGoesDuringItsPressNeverCallsTheHandler) {
    Node& sure = AddButton("sure", "Button", {100, 400});
    WireLayer();
    Tap(sure);
    Frame();
    // The press animation is at frame 3 here. Its end would call the handler, but an animation
    // whose node is gone is dropped without ending.
    sure.Destroy();
    Frames(4);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(UIAnimationManager::Instance().RunningCount(), 0u);
}

TEST_F(ButtonWiringTest, AMissingPressAnimationFallsBackToAnImmediateClick) {
    std::filesystem::remove(assets / "Animation/button_click.json");
    std::vector<std::string> errors;
    engine::Log::SetSink([&errors](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    Node& sure = AddButton("sure", "Button", {100, 400});
    WireLayer();
    Tap(sure);
    Frame();
    // The sink writes into the local errors, so it is taken out before the test can return, which
    // the ASSERT below may do early.
    engine::Log::SetSink({});
    EXPECT_EQ(clicks, (std::vector<std::string>{"sure"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("button_click"), std::string::npos);
}

TEST_F(ButtonWiringTest, EveryClickPlaysTheButtonSoundEvenWhenItIsIgnored) {
    engine::PlayerStorage::Install(engine::KeyValueStorage::OpenInMemory());
    // Reset after the new storage is installed, so that values held from an earlier test do not
    // carry over into this one.
    GameData::ResetForTests();
    auto audio = std::make_shared<engine::testing::FakeAudioBackend>(0.05);
    engine::Audio::Install(audio);
    SoundManager::CreateOn(scene.Root());

    Node& sure = AddButton("sure", "Button", {100, 400});
    WireLayer();
    Tap(sure);
    Frame();
    Tap(sure);  // ignored by the wiring, a quarter second later: past the sound's rate limit
    Frames(3);
    int buttonSounds = 0;
    // The comparison adds 1 for a play of the button clip and 0 for another clip.
    for (const auto& play : audio->Plays()) buttonSounds += play.clip == "button";
    // The sound belongs to the press and the handler to the accepted click: two presses give two
    // sounds but one entry in clicks.
    EXPECT_EQ(buttonSounds, 2);
    EXPECT_EQ(clicks.size(), 1u);
}

}  // namespace
}  // namespace rebound
