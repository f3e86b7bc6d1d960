/*
 * Plays a parsed script against the running game, one fixed frame at a time. Run hands each line
 * to Perform, which pushes input into the game loop's queue and then runs frames so that the game
 * takes it in, or polls the game's state between frames. The frame count is the source of time
 * here: both the real clock and the wall clock are computed from it, so game time passes only as
 * frames run. Each step reports an Outcome, and the first one whose code is not DONE ends the run
 * and becomes the exit code.
 */
#include "app/script/ScriptDriver.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <ostream>

#include "app/GameMain.h"
#include "app/commands/BoardJson.h"
#include "app/script/UiDump.h"
#include "board/BoardScene.h"
#include "board/BrickGame.h"
#include "engine/app/GameLoop.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/OffscreenTarget.h"
#include "screens/GameScreen.h"
#include "services/GameData.h"
#include "ui/layers/LayerMain.h"

namespace rebound {
namespace {

using Kind = ScriptLine::Kind;

constexpr double FRAME_SECONDS = engine::Time::FIXED_DELTA_TIME;
// A shot's drag and hold, as a player aims: press above the launch point, swing to the target, let go.
constexpr double SHOT_DRAG_SECONDS = 0.5;
constexpr double SHOT_HOLD_SECONDS = 0.25;
// Longest a shot waits for the board to take an aim.
constexpr double SHOT_READY_SECONDS = 5.0;

// Rounds to the nearest frame: at 1/60 s a frame, 0.5 s is 30 frames and 0.25 s is 15. A time
// under half a frame gives 0, so callers that need at least one step must ensure it themselves.
int FramesFor(double seconds) {
    return static_cast<int>(std::lround(seconds / FRAME_SECONDS));
}

// Null when the top layer is of another type, so a dialog over the board makes this fail even
// though the game screen is still in the stack.
GameScreen* CurrentGame(GameMain& root) {
    return dynamic_cast<GameScreen*>(root.GetCurrentLayer());
}

}  // namespace

ScriptDriver::ScriptDriver(GameMain& root, std::optional<std::int64_t> now, std::ostream& out,
                           std::ostream& err)
    : mRoot(root), mOut(out), mErr(err) {
    // Must come before SetSource below: without a given time this reads the clock's present
    // source, and afterwards that source would be the lambda that itself depends on mWallStart.
    mWallStart = now ? *now : engine::WallClock::NowSeconds();
    // Both lambdas hold this, so the driver has to stay at one address for as long as they are
    // installed. That is why copying is deleted and why the destructor takes them out again.
    engine::Time::SetRealClock([this] { return static_cast<double>(mFrames) * FRAME_SECONDS; });
    engine::WallClock::SetSource(
        [this] { return mWallStart + static_cast<std::int64_t>(Seconds()) + mClockShift; });
}

ScriptDriver::~ScriptDriver() {
    engine::Time::SetRealClock({});
    engine::WallClock::SetSource({});
}

double ScriptDriver::Seconds() const {
    return static_cast<double>(mFrames) / 60.0;
}

void ScriptDriver::Frame() {
    // Counted before the frame runs, so code inside the very first frame already reads 1/60 s on
    // the real clock, not 0.
    ++mFrames;
    mRoot.Loop().RunFrame(engine::Time::FIXED_DELTA_TIME);
}

void ScriptDriver::Frames(double seconds) {
    for (int i = FramesFor(seconds); i > 0; --i) Frame();
}

engine::Vec2 ScriptDriver::ToCanvas(double x, double y) {
    // The canvas has y up from the bottom, so a script point 100 below the top edge lands at the
    // reference height minus 100. x is unchanged.
    return {static_cast<float>(x), engine::Canvas::REFERENCE_SIZE.y - static_cast<float>(y)};
}

int ScriptDriver::Run(const ParsedScript& script) {
    // A script that failed to parse stops here, before any frame has run or any input was sent.
    if (!script.error.empty()) {
        mErr << "rebound: " << script.error << '\n';
        return BAD_SCRIPT;
    }
    // The first frame shows the home screen, as a player's start does.
    Frame();
    for (const ScriptLine& line : script.lines) {
        const Outcome outcome = Perform(line);
        if (outcome.code == DONE) continue;
        mErr << "rebound: " << line.where << ": " << outcome.message << '\n';
        // The remaining lines are skipped, since they would act on a screen the script did not
        // expect.
        return outcome.code;
    }
    return DONE;
}

// Appends the whole UI dump to the message, so a failed run shows what was on screen at that
// moment without being repeated.
ScriptDriver::Outcome ScriptDriver::Expectation(const std::string& what) const {
    return {EXPECTATION_FAILED, what + "; the screen shows " + DumpUi(mRoot, Seconds()).dump()};
}

// Indexes the numbers without checking, relying on ParseLine having enforced the count for each
// command. Only the wait-layer and wait-state timeouts may be absent, and those test for an empty
// list. A new command needs its counts in the parser's table before it is read here.
ScriptDriver::Outcome ScriptDriver::Perform(const ScriptLine& line) {
    const std::vector<double>& n = line.numbers;
    engine::InputQueue& input = mRoot.Loop().Input();
    switch (line.kind) {
        case Kind::Wait:
            Frames(n[0]);
            return {};
        case Kind::Tap:
            // Press and release are queued together, so a whole tap costs a single frame.
            input.PushPointerDown(ToCanvas(n[0], n[1]));
            input.PushPointerUp(ToCanvas(n[0], n[1]));
            Frame();
            return {};
        case Kind::Drag: {
            const engine::Vec2 from = ToCanvas(n[0], n[1]);
            const engine::Vec2 to = ToCanvas(n[2], n[3]);
            // At least one step, so a drag of zero seconds still moves to its end point and the
            // division below has no zero divisor.
            const int frames = std::max(1, FramesFor(n[4]));
            input.PushPointerDown(from);
            Frame();
            // Starts at 1 because the press already covered the start, and ends at i == frames,
            // where the fraction is 1 and the pointer is on the end point. A 0.5 s drag takes 32
            // frames: one for the press, 30 moves and one for the release.
            for (int i = 1; i <= frames; ++i) {
                input.PushPointerDrag(from +
                                      (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
                Frame();
            }
            input.PushPointerUp(to);
            Frame();
            return {};
        }
        case Kind::Click:
            return Click(line.text);
        case Kind::Shot:
            return Shot({static_cast<float>(n[0]), static_cast<float>(n[1])});
        case Kind::Back:
            input.PushBack();
            Frame();
            return {};
        case Kind::Pause:
            input.PushAppPause();
            Frame();
            return {};
        case Kind::Resume:
            input.PushAppResume();
            Frame();
            return {};
        case Kind::Screenshot:
            return Screenshot(line.text);
        case Kind::Dump:
            return Dump(line.text);
        case Kind::WaitLayer: {
            const std::string& name = line.text;
            // A layer that is on top while a transition still runs does not count yet. The lambda
            // may capture name by reference because WaitUntil finishes before this call returns.
            return WaitUntil(
                [this, &name] { return mRoot.IsCurrentLayer(name) && !mRoot.IsTransitionRunning(); },
                n.empty() ? DEFAULT_TIMEOUT_SECONDS : n[0], "the layer " + name + " on top");
        }
        case Kind::WaitState: {
            const std::string& state = line.text;
            return WaitUntil(
                [this, &state] {
                    // Searches the whole stack, unlike a shot, so the state can match while a
                    // dialog covers the board. The first game screen found decides.
                    for (LayerMain* layer : mRoot.LayerStack()) {
                        if (auto* game = dynamic_cast<GameScreen*>(layer))
                            return GameStateName(game->Game().mGameState) == state;
                    }
                    return false;
                },
                n.empty() ? DEFAULT_TIMEOUT_SECONDS : n[0], "the board in state " + state);
        }
        case Kind::ExpectGems: {
            // Compared at once, without running a frame or waiting; gems that arrive later need a
            // wait line before this one.
            const int gems = GameData::GetInstance().GetGems();
            if (gems == static_cast<int>(n[0])) return {};
            return Expectation("expected " + std::to_string(static_cast<long long>(n[0])) +
                               " gems, there are " + std::to_string(gems));
        }
        case Kind::Clock:
            // Shifts add up: two lines of +3600 put the wall clock two hours ahead. No frame runs,
            // and the real clock that times frames does not jump.
            mClockShift += static_cast<std::int64_t>(n[0]);
            return {};
    }
    return {};
}

ScriptDriver::Outcome ScriptDriver::WaitUntil(const std::function<bool()>& done, double timeout,
                                              const std::string& what) {
    const int limit = FramesFor(timeout);
    // Tests before running a frame, so a condition that already holds costs no time. A timeout of
    // 10 s allows 600 frames, with one last test after the final frame.
    for (int i = 0; !done(); ++i) {
        if (i >= limit) return Expectation("expected " + what + " within " + std::to_string(timeout) + " s");
        Frame();
    }
    return {};
}

ScriptDriver::Outcome ScriptDriver::Click(const std::string& name) {
    // The topmost match: the last one drawn.
    engine::Node* target = nullptr;
    for (engine::Node* node : engine::NodesInDrawOrder(mRoot.GetScene().Root())) {
        auto* button = node->GetComponent<engine::Button>();
        // Does not look at interactable or at whether the layer takes clicks, so success means the
        // press was sent, not that the button reacted.
        if (button && button->IsActiveAndEnabled() && node->Name() == name) target = node;
    }
    if (!target) return Expectation("no visible button named " + name);
    const engine::RectTransform& t = target->Transform();
    // Taken from the rectangle, not the node's position, which is its pivot and may lie off
    // centre. The result is already in canvas coordinates and must not go through ToCanvas.
    const engine::Vec2 centre = t.LocalToWorld(t.RectMin() + t.Size() * 0.5f);
    engine::InputQueue& input = mRoot.Loop().Input();
    input.PushPointerDown(centre);
    input.PushPointerUp(centre);
    Frame();
    return {};
}

// The target is in the board node's local units, not in the script's canvas coordinates as for tap
// and drag. When the board is ready at once, a shot takes 47 frames: press, 30 moves, 15 of
// holding still and the release.
ScriptDriver::Outcome ScriptDriver::Shot(engine::Vec2 target) {
    GameScreen* screen = CurrentGame(mRoot);
    if (!screen) return Expectation("a shot needs the game screen on top");
    const BrickGame& game = screen->Game();
    const Outcome ready = WaitUntil([&game] { return game.mGameState == GameState::Aiming; },
                                    SHOT_READY_SECONDS, "the board waiting for an aim");
    if (ready.code != DONE) return ready;
    const engine::Node& board = screen->Board().BoardNode();
    const auto toCanvas = [&board](engine::Vec2 p) { return board.Transform().LocalToWorld(p); };
    const engine::Vec2 launch{game.mEmissionX, game.m_BallRadius};
    // The drag starts straight above the launch point, as far away as the target, so the line swings in.
    const float reach = std::min((target - launch).Length(), static_cast<float>(game.m_Height) - launch.y);
    // With the launch point at (540, 20) and the target at (840, 420), the reach is 500 and the
    // drag starts at (540, 520), if the board is that high. The lower bound of one ball radius
    // keeps the start off the launch point when the target is very near it.
    const engine::Vec2 from = launch + engine::Vec2{0.0f, std::max(reach, game.m_BallRadius)};
    engine::InputQueue& input = mRoot.Loop().Input();
    input.PushPointerDown(toCanvas(from));
    Frame();
    const int frames = FramesFor(SHOT_DRAG_SECONDS);
    for (int i = 1; i <= frames; ++i) {
        input.PushPointerDrag(
            toCanvas(from + (target - from) * (static_cast<float>(i) / static_cast<float>(frames))));
        Frame();
    }
    Frames(SHOT_HOLD_SECONDS);
    input.PushPointerUp(toCanvas(target));
    Frame();
    return {};
}

ScriptDriver::Outcome ScriptDriver::Screenshot(const std::string& file) {
    try {
        // Made at the first screenshot and kept for later ones, so a script without screenshots
        // runs where offscreen drawing is unavailable.
        if (!mTarget) mTarget = std::make_unique<engine::OffscreenTarget>();
    } catch (const std::exception& e) {
        return {BAD_SCRIPT, std::string("cannot draw offscreen: ") + e.what()};
    }
    // Draws the scene as the last frame left it; no frame runs for a screenshot.
    mTarget->Draw(engine::BuildDrawList(mRoot.GetScene().Root()));
    if (std::string error = mTarget->SavePng(file); !error.empty())
        return {BAD_SCRIPT, "cannot write " + file + ": " + error};
    return {};
}

ScriptDriver::Outcome ScriptDriver::Dump(const std::string& file) {
    const std::string text = DumpUi(mRoot, Seconds()).dump();
    if (file.empty()) {
        // Flushed at once, so a program reading the output sees the dump before the script goes
        // on.
        mOut << text << std::endl;
        return {};
    }
    std::ofstream stream(file);
    stream << text << '\n';
    // Also catches a file that could not be opened, because writing to a failed stream leaves it
    // failed.
    if (!stream) return {BAD_SCRIPT, "cannot write " + file};
    return {};
}

}  // namespace rebound
