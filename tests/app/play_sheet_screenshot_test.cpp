#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "board/AimingLine.h"
#include "board/BoardScene.h"
#include "board/BrickGame.h"
#include "board/harness/BoardSimulation.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Sprite.h"
#include "screens/PlaySheetScreen.h"
#include "tests/TempDir.h"
#include "tests/board/SheetText.h"

namespace rebound {
namespace {

namespace fs = std::filesystem;

// Bricks in the top rows only, so a shot up and to the left crosses open board to the left wall.
const std::string kSheet =
    test::SheetText({{"1;40", "1;40", "1;40", "1;40", "1;40", "1;40", "1;40", "1;40", "1;40", "1;40", "1;40"},
                     {"", "1;1", "", "2;30", "", "1;20", "", "3;30", "", "1;2"},
                     {},
                     {},
                     {},
                     {},
                     {},
                     {},
                     {},
                     {},
                     {},
                     {},
                     {}});
constexpr engine::Vec2 kAim{300.0f, 1100.0f};

int Rebound(const std::string& args) {
    // A data directory of its own: nothing touches the player's save.
    const tests::TempDir data;
    const std::string command = std::string(REBOUND_BINARY) + " --data-dir '" + data.Path().string() + "' " +
                                args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path Temp(const std::string& name) {
    return tests::ProcessTempDir() / name;
}

std::string SheetFile() {
    const fs::path file = Temp("screenshot_sheet.json");
    std::ofstream(file) << kSheet;
    return file.string();
}

// A PNG read back through the engine: drawn one to one over a target of its size.
class Frame {
public:
    explicit Frame(const fs::path& png)
        : mCanvas(engine::Canvas::CreateScreenCanvas(mScene.Root(), "c").GetNode()) {
        engine::Node& picture = mCanvas.CreateChild("picture");
        picture.Transform().anchorMin = {0.0f, 0.0f};
        picture.Transform().anchorMax = {1.0f, 1.0f};
        picture.Transform().sizeDelta = {};
        picture.AddComponent<engine::Image>().sprite = engine::Sprite::FromFile(png);
        mTarget.Draw(engine::BuildDrawList(mScene.Root()));
    }
    engine::Color At(engine::Vec2 p) const {
        return mTarget.PixelAt(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    }

private:
    engine::Scene mScene;
    engine::Node& mCanvas;
    engine::OffscreenTarget mTarget;
};

bool Bright(engine::Color c) {
    return c.r > 190 && c.g > 190 && c.b > 190;
}
bool Dark(engine::Color c) {
    return c.r < 80 && c.g < 80 && c.b < 90;
}
bool Near(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 12 && std::abs(a.g - b.g) < 12 && std::abs(a.b - b.b) < 12;
}

// Where the first segment of an aim at kAim ends on this board, found by the physics cast itself: the
// centre of the ball where it first touches, in canvas units.
struct Segment {
    engine::Vec2 from;
    engine::Vec2 to;
};
Segment PredictedSegment() {
    BoardSimulation sim(0);
    EXPECT_TRUE(sim.StartLevel(kSheet, 10));
    // The bricks' bodies reach their cells with the first physics step.
    sim.RunFrame();
    const engine::Vec2 origin = BoardSimulation::BOARD_ORIGIN;
    const engine::Vec2 launch = origin + engine::Vec2{540.0f, 15.0f};
    const auto hit = sim.World().CircleCast(launch, 15.0f, (origin + kAim - launch).Normalized(),
                                            std::numeric_limits<float>::infinity(),
                                            AimingLine::LayerMaskBounds | AimingLine::LayerMaskBricks);
    EXPECT_TRUE(hit);
    return {launch, hit ? hit->centroid : launch};
}

struct ShotCase {
    const char* name;
    std::string args;
};

TEST(PlaySheetScreenshot, TheHeldAimShowsDotsAlongThePredictedSegmentAndTheSlider) {
    const std::string sheet = SheetFile();
    const Segment segment = PredictedSegment();
    const float length = (segment.to - segment.from).Length();
    const int n = static_cast<int>(std::ceil(length / 60.0f));
    const engine::Vec2 step = (segment.to - segment.from) / static_cast<float>(n);
    const engine::Vec2 side = engine::Vec2{-step.y, step.x}.Normalized();
    // A held aim, and the first of several shots before its release (the drag ends at 0.75 s, the release
    // comes at 1 s): both frames show the same line.
    const ShotCase cases[] = {
        {"aim", "--aim " + std::to_string(kAim.x) + "," + std::to_string(kAim.y) + " --screenshot-at 1"},
        {"shots", "--shots \"300,1100;800,900\" --screenshot-at 0.9"}};
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path png = Temp(std::string("held_") + c.name + ".png");
        fs::remove(png);
        ASSERT_EQ(Rebound("play-sheet " + sheet + " --headless " + c.args + " " + png.string()), 0);
        const Frame frame(png);
        for (int k = 1; k < n; ++k) {
            const engine::Vec2 dot = segment.from + step * static_cast<float>(k);
            EXPECT_TRUE(Bright(frame.At(dot))) << "dot " << k << " at " << dot.x << "," << dot.y;
            EXPECT_TRUE(Dark(frame.At(dot + step * 0.5f))) << "between dots " << k << " and " << k + 1;
            EXPECT_TRUE(Dark(frame.At(dot - side * 24.0f))) << "beside dot " << k;
        }
        // The bottom bar shows the slider's track while the player aims.
        EXPECT_TRUE(Near(frame.At({380.0f, 120.0f}), {58, 64, 92, 255}));
    }
}

TEST(PlaySheetScreenshot, AfterTheReleaseTheLineIsGoneAndCollectIsOffered) {
    const std::string sheet = SheetFile();
    const fs::path png = Temp("released.png");
    fs::remove(png);
    ASSERT_EQ(Rebound("play-sheet " + sheet + " --headless --shots \"300,1100\" --screenshot-at 1.5 " +
                      png.string()),
              0);
    const Frame frame(png);
    // The collect button's left end, clear of its caption.
    const engine::Color c = frame.At({400.0f, 104.0f});
    EXPECT_TRUE(Near(c, {66, 116, 226, 255})) << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

TEST(PlaySheetScreenshot, ScriptMistakesExitWithCode2) {
    const std::string sheet = SheetFile();
    const std::string out = Temp("never.png").string();
    const std::string cases[] = {
        "play-sheet " + sheet + " --headless --screenshot-at 1",
        "play-sheet " + sheet + " --headless --screenshot-at soon " + out,
        "play-sheet " + sheet + " --headless --screenshot-at -1 " + out,
        "play-sheet " + sheet + " --headless --screenshot-at 1e9 " + out,
        "play-sheet " + sheet + " --headless --aim \"1,2;3,4\" --screenshot-at 1 " + out,
        "play-sheet " + sheet + " --headless --shots \"1,2;x\" --screenshot-at 1 " + out,
        "play-sheet " + sheet + " --screenshot-at 1 " + out,
    };
    for (const std::string& args : cases) {
        EXPECT_EQ(Rebound(args), 2) << args;
        EXPECT_FALSE(fs::exists(out)) << args;
    }
}

TEST(PlaySheetHud, CollectIsOfferedWhileBallsFlyAndGathersThem) {
    BoardSimulation sim(6);
    ASSERT_TRUE(sim.StartLevel(kSheet, 20));
    PlaySheetScreen::Build(sim, kSheet, 20);
    BrickGame& game = sim.Game();
    engine::Node* collect = nullptr;
    for (const auto& child : sim.Canvas().Children())
        if (child->Name() == "Button_collect") collect = child.get();
    ASSERT_NE(collect, nullptr);
    sim.RunFrame();
    EXPECT_FALSE(collect->ActiveSelf());
    game.StartShooting({300.0f, 1100.0f});
    sim.RunFrame();
    ASSERT_TRUE(collect->ActiveSelf());
    auto& input = sim.Loop().Input();
    const engine::Vec2 button = collect->Transform().WorldPosition();
    // A press that slides off before the release is taken back.
    input.PushPointerDown(button);
    input.PushPointerUp(button + engine::Vec2{0.0f, 300.0f});
    sim.RunFrame();
    EXPECT_FALSE(game.mCollectingBalls);
    input.PushPointerDown(button);
    input.PushPointerUp(button);
    sim.RunFrame();
    EXPECT_TRUE(game.mCollectingBalls);
    for (int i = 0; i < 600 && game.mGameState != GameState::Aiming; ++i) sim.RunFrame();
    EXPECT_EQ(game.mGameState, GameState::Aiming);
    sim.RunFrame();
    EXPECT_FALSE(collect->ActiveSelf());
}

}  // namespace
}  // namespace rebound
