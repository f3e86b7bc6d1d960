/*
 * Takes animation files from JSON text to their final pose. The shipped files are played on boxes
 * through UIAnimationManager and checked for how they end, while broken texts go to
 * KeyFrameAnimation::Load or LoadText directly and are checked for the error they raise. One step
 * of the fixture is 0.125 s or three animation frames, so the step counts below convert exactly
 * into animation time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/CanvasGroup.h"
#include "tests/ui/animation/AnimationFixture.h"
#include "ui/animation/UIAnimationInitState.h"

namespace rebound {
namespace {

using engine::Node;
using engine::Vec2;

class AnimationFilesTest : public testing::AnimationFixture {};

// Every file the game ships builds, plays, and either ends with its node released or, with end time 0,
// keeps running; the press animations end where they began so that a button looks the same after a press.
TEST_F(AnimationFilesTest, EveryShippedFileLoadsAndPlays) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "Animation")) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        ++files;
        Node& panel = AddBox(*canvas, name, {200, 200});
        AddBox(panel, "content");
        const Vec2 rest = panel.Transform().localPosition;
        std::shared_ptr<KeyFrameAnimation> anim;
        // Fatal on an exception, because anim would stay null and the lines below use it.
        ASSERT_NO_THROW(anim = UIAnimationManager::Instance().StartAnimation(name, panel));
        EXPECT_EQ(anim->AnimationName(), name) << "anim_name matches the file";
        // 48 steps are 144 animation frames, so a file with a longer end time would fail the check
        // below.
        Frames(48);  // six seconds
        if (anim->EndTime() > 0) {
            EXPECT_FALSE(UIAnimationManager::IsAnimating(panel));
        } else {
            EXPECT_TRUE(UIAnimationManager::IsAnimating(panel));
            // An animation without an end has to be stopped by hand, or the running count at the
            // end could not reach 0.
            anim->Stop();
        }
        // Press animations are picked by file name; a new one gets this check only if its name
        // contains "click".
        if (name.find("click") != std::string::npos) {
            EXPECT_EQ(panel.Transform().localScale, (Vec2{1, 1}));
            EXPECT_EQ(panel.Transform().localPosition, rest);
        }
    }
    // Without this count an empty folder would pass, as the loop would have checked nothing.
    EXPECT_GE(files, 8);
    Frame();
    EXPECT_EQ(UIAnimationManager::Instance().RunningCount(), 0u);
}

TEST_F(AnimationFilesTest, TransitionsEndInTheirShownOrHiddenPose) {
    struct Case {
        const char* file;
        float alpha;
        // How far localPosition ends up from where it was before the animation.
        Vec2 offset;
    };
    // The boxes have their pivot in the lower-left corner, so shrinking about the centre moves
    // that corner inwards by (1 - 0.8) × 50 = 10 on each axis.
    const Case cases[] = {
        {"dialog_enter", 1.0f, {}},
        {"dialog_exit", 0.0f, {10, 10}},  // shrunk to 0.8 about the centre of a 100 × 100 box
        {"layer_enter", 1.0f, {}},
        {"layer_exit", 1.0f, {1080, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Node& layer = AddBox(*canvas, c.file);
        AddBox(layer, "content");
        const Vec2 rest = layer.Transform().localPosition;
        UIAnimationManager::Instance().StartAnimation(c.file, layer);
        // 24 animation frames, which has to be enough for each of the four to reach its end.
        Frames(8);
        const auto* group = layer.GetComponent<engine::CanvasGroup>();
        // A layer without a CanvasGroup has nothing that fades it, so it counts as fully opaque.
        EXPECT_FLOAT_EQ(group ? group->alpha : 1.0f, c.alpha);
        const Vec2 offset = layer.Transform().localPosition - rest;
        EXPECT_NEAR(offset.x, c.offset.x, 1e-3f);
        EXPECT_NEAR(offset.y, c.offset.y, 1e-3f);
    }
}

TEST_F(AnimationFilesTest, BrokenFilesAreRefusedWhenLoaded) {
    WriteAnimation("bad_number", R"({"end_time": 6, "scale_frames": [0, 1, "six", 2]})");
    WriteAnimation("partial_key", R"({"end_time": 6, "translate_frames": [0, 1, 2, 6, 3]})");
    WriteAnimation("bad_children", R"({"end_time": 6, "children": {"name": "x"}})");
    WriteAnimation("not_json", "{ end_time: 6");
    WriteAnimation("chains_to_nothing", R"({"end_time": 6, "next_anim": "nowhere"})");
    // 1e300 fits a double but not a float, whose largest value is about 3.4e38.
    WriteAnimation("beyond_float", R"({"end_time": 6, "scale_frames": [0, 1, 6, 1e300]})");
    std::string deep;
    // Each round opens an object and an array, and the second loop closes them, so the text is
    // valid JSON and only its depth is wrong. A reader that recursed without a limit could run out
    // of stack here.
    for (int i = 0; i < 10000; ++i) deep += R"({"children": [)";
    deep += "{}";
    for (int i = 0; i < 10000; ++i) deep += "]}";
    WriteAnimation("nested_10000_deep", deep);
    Node& box = AddBox(*canvas, "box");
    const std::pair<const char*, const char*> formatCases[] = {
        {"bad_number", "\"scale_frames\""},   {"partial_key", "\"translate_frames\""},
        {"bad_children", "\"children\""},     {"not_json", "JSON"},
        {"beyond_float", "\"scale_frames\""}, {"nested_10000_deep", "deeper than 64 levels"},
    };
    for (const auto& [file, mentions] : formatCases) {
        SCOPED_TRACE(file);
        // Caught by hand because the message and the path are checked as well as the type.
        // ADD_FAILURE reports a file that loads and lets the remaining rows run.
        try {
            KeyFrameAnimation::Load(file, box);
            ADD_FAILURE() << "loaded";
        } catch (const ResourceFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(mentions), std::string::npos) << e.what();
            EXPECT_NE(e.Path().find(file), std::string::npos);
        }
    }
    // A file that is not there raises a different type from one that cannot be understood.
    EXPECT_THROW(KeyFrameAnimation::Load("missing", box), ResourceNotFoundError);
    EXPECT_THROW(KeyFrameAnimation::Load("chains_to_nothing", box), ResourceNotFoundError)
        << "a chained file is read with the file that names it";
    EXPECT_THROW(KeyFrameAnimation::LoadText("[1, 2", box), ResourceFormatError);
    EXPECT_THROW(KeyFrameAnimation::LoadText("[1, 2]", box), ResourceFormatError) << "not an object";
    // All the loads above share this box, so one look at the end covers them.
    EXPECT_EQ(box.GetComponent<UIAnimationInitState>(), nullptr) << "a refused file touches nothing";
}

// A time of frames beyond an int (a text may even say "inf") means an animation that does not end by
// itself soon; converted as it stands it would be undefined.
TEST_F(AnimationFilesTest, AnEndTimeBeyondAnIntIsTheLongestTime) {
    Node& box = AddBox(*canvas, "box");
    // 2147483648 is one more than the largest int and is cut to 2147483647. Floats just below 2^31
    // lie 128 apart, so 2147483520 is the largest one that still fits, and it comes through
    // unchanged. Minus infinity becomes 0, the end time of an animation that keeps running.
    const std::pair<const char*, int> cases[] = {
        {R"({"end_time": 2147483648})", 2147483647}, {R"({"end_time": 1e30})", 2147483647},
        {R"({"end_time": "inf"})", 2147483647},      {R"({"end_time": "-inf"})", 0},
        {R"({"end_time": 2147483520})", 2147483520},
    };
    for (const auto& [text, endTime] : cases) {
        EXPECT_EQ(KeyFrameAnimation::LoadText(text, box)->EndTime(), endTime) << text;
    }
}

TEST_F(AnimationFilesTest, AnUnknownKeyIsReportedAndIgnored) {
    std::vector<std::string> warnings;
    engine::Log::SetSink([&warnings](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
    });
    Node& box = AddBox(*canvas, "box");
    // A misspelt end time would otherwise leave an animation that never ends without a word.
    auto anim = KeyFrameAnimation::LoadText(R"({"end-time": 6, "scale_frames": [0, 1]})", box);
    // The sink refers to the local vector. It is taken out before the checks, since a failing
    // ASSERT_EQ returns at once and would leave it pointing at a vector that is gone.
    engine::Log::SetSink({});
    // The misspelt key is not taken for the real one, so the end time keeps the value 0.
    EXPECT_EQ(anim->EndTime(), 0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"end-time\""), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace rebound
