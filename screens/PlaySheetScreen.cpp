/*
 * Puts a playable debug screen on top of a simulated board, using the simulation's own canvas.
 * Build wires the keys, the top bar, the board's HUD controls and the result banner, but does not
 * start the board itself. From then on Update reads the score, round and state from the game each
 * frame and changes labels when the values differ. Restarting, by key or by button, goes through
 * one stored callback, so the screen need not know how the board was started.
 */
#include "screens/PlaySheetScreen.h"

#include <fmt/format.h>

#include <iterator>

#include "board/BoardHud.h"
#include "board/BoardScene.h"
#include "board/BrickGame.h"
#include "board/harness/BoardSimulation.h"
#include "engine/app/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "ui/Layout.h"

namespace rebound {
namespace {

constexpr engine::Color BACKGROUND{14, 16, 27, 255};
constexpr engine::Color PANEL{30, 34, 52, 255};
constexpr engine::Color CAPTION{140, 150, 184, 255};
constexpr engine::Color VALUE{242, 244, 255, 255};
constexpr engine::Color RESTART{70, 78, 112, 255};
constexpr engine::Color VEIL{0, 0, 0, 160};
constexpr engine::Color WIN{255, 214, 84, 255};
constexpr engine::Color LOSS{255, 96, 96, 255};

constexpr float TOP_BAR_Y = 1782.0f;
constexpr float BOTTOM_Y = 120.0f;
constexpr float SLIDER_WIDTH = 660.0f;

// A long sheet name would run into the score: it is cut with an ellipsis.
std::string ShortTitle(const std::string& title) {
    // The limit counts bytes, so a title in a multi-byte script is cut after fewer visible
    // characters.
    constexpr std::size_t MAX_CHARS = 12;
    if (title.empty()) return "sheet";
    if (title.size() <= MAX_CHARS) return title;
    // One place is kept for the ellipsis: "level-sheet-07" has 14 bytes, so its first 11 are kept
    // and the result is "level-sheet…".
    std::size_t cut = MAX_CHARS - 1;
    // Never inside a character of several bytes.
    while (cut > 0 && (static_cast<unsigned char>(title[cut]) & 0xC0) == 0x80) --cut;
    return title.substr(0, cut) + "\u2026";
}

// Clearing and appending reuses the label's string buffer, where assigning a fresh string would
// build a new one at each change.
void SetNumber(engine::Text& label, int value) {
    label.text.clear();
    fmt::format_to(std::back_inserter(label.text), "{}", value);
}

}  // namespace

PlaySheetScreen& PlaySheetScreen::Build(BoardSimulation& sim, std::string sheetText, int balls,
                                        std::string title) {
    // The closure owns the sheet text, so each restart begins from the same unmodified text. The
    // simulation is held by reference and must outlive the screen.
    return Build(
        sim, [&sim, text = std::move(sheetText), balls] { sim.StartLevel(text, balls); }, std::move(title));
}

PlaySheetScreen& PlaySheetScreen::Build(BoardSimulation& sim, std::function<void()> restart,
                                        std::string title) {
    engine::Node& canvas = sim.Canvas();
    // The canvas draws before its children: its image is the backdrop of the whole screen.
    canvas.AddComponent<engine::Image>(BACKGROUND);
    auto& screen = canvas.AddComponent<PlaySheetScreen>();
    screen.mSim = &sim;
    screen.mRestart = std::move(restart);
    // The listener refers to the screen component, so it must not be called once that component is
    // destroyed.
    sim.Loop().Dispatcher().SetKeyListener([&screen](char key) {
        if (key == 'c') screen.Collect();
        if (key == 'r') screen.Restart();
        // With ITEM_KEYS at 6 the accepted range is '1' to '6', and subtracting '0' turns '3' into
        // 3.
        if (key >= '1' && key < '1' + ITEM_KEYS) screen.UseItem(key - '0');
    });
    // A designer's window: Escape closes it, as it would any desktop tool.
    engine::GameLoop& loop = sim.Loop();
    loop.Dispatcher().SetBackListener([&loop] { loop.RequestQuit(); });
    screen.BuildTopBar(canvas, title);
    // The HUD is dereferenced without a test: the board node must already carry it when Build is
    // called.
    BoardHud& hud = *sim.Board().BoardNode().GetComponent<BoardHud>();
    // Slider and collect button share one position, which works because they are meant for
    // different phases of a round.
    hud.AddAimingSlider(canvas, {540.0f, BOTTOM_Y}, SLIDER_WIDTH);
    hud.AddCollectButton(canvas, {540.0f, BOTTOM_Y});
    screen.BuildResultBanner(canvas);
    return screen;
}

void PlaySheetScreen::BuildTopBar(engine::Node& canvas, const std::string& title) {
    engine::Node& bar = Layout::Place(canvas, "topBar", {540.0f, TOP_BAR_Y}, {1040.0f, 220.0f});
    bar.AddComponent<engine::Image>(PANEL, engine::ImageShape::RoundedRect, 28.0f);
    Layout::Label(canvas, "levelCaption", {190.0f, TOP_BAR_Y + 44.0f}, "LEVEL", {28, CAPTION, false});
    Layout::Label(canvas, "level", {190.0f, TOP_BAR_Y - 14.0f}, ShortTitle(title), {40, VALUE, true});
    Layout::Label(canvas, "scoreCaption", {540.0f, TOP_BAR_Y + 58.0f}, "SCORE", {28, CAPTION, false});
    mScore = &Layout::Label(canvas, "score", {540.0f, TOP_BAR_Y - 14.0f}, "0", {76, VALUE, true});
    Layout::Label(canvas, "roundCaption", {810.0f, TOP_BAR_Y + 44.0f}, "ROUND", {28, CAPTION, false});
    mRound = &Layout::Label(canvas, "round", {810.0f, TOP_BAR_Y - 14.0f}, "0", {48, VALUE, true});

    engine::Node& restart = Layout::Place(canvas, "Button_restart", {978.0f, TOP_BAR_Y}, {116.0f, 116.0f});
    restart.AddComponent<engine::Image>(RESTART, engine::ImageShape::Circle);
    restart.AddComponent<PlaySheetButton>().screen = this;
    // Place takes canvas coordinates even for a child: the mark repeats the button's x of 978
    // instead of using an offset from it.
    engine::Node& mark = Layout::Place(restart, "label", {978.0f, TOP_BAR_Y + 4.0f}, {116.0f, 116.0f});
    mark.AddComponent<engine::Text>("R", 52).bold = true;
}

void PlaySheetScreen::BuildResultBanner(engine::Node& canvas) {
    const BrickGame& game = mSim->Game();
    // The size is read once here, so the board's dimensions must be set before Build; a later
    // change would not resize the banner.
    const engine::Vec2 size{static_cast<float>(game.m_Width), static_cast<float>(game.m_Height)};
    const engine::Vec2 center = BoardSimulation::BOARD_ORIGIN + size * 0.5f;
    mBanner = &Layout::Place(canvas, "result", center, size);
    mBanner->AddComponent<engine::Image>(VEIL);
    engine::Node& line =
        Layout::Place(*mBanner, "line", center + engine::Vec2{0.0f, 40.0f}, {1000.0f, 120.0f});
    mResult = &line.AddComponent<engine::Text>("", 84);
    mResult->bold = true;
    engine::Node& hint =
        Layout::Place(*mBanner, "hint", center - engine::Vec2{0.0f, 70.0f}, {1000.0f, 60.0f});
    hint.AddComponent<engine::Text>("R to play again", 40, CAPTION);
    mBanner->SetActive(false);
}

void PlaySheetScreen::Update() {
    const BrickGame& game = mSim->Game();
    // The shown values start at -1, so the first frame writes even a score or round of 0.
    if (game.mCurrentLevelScore != mShownScore) {
        mShownScore = game.mCurrentLevelScore;
        SetNumber(*mScore, mShownScore);
    }
    if (game.mRounds != mShownRound) {
        mShownRound = game.mRounds;
        SetNumber(*mRound, mShownRound);
    }
    const bool won = game.mGameState == GameState::Completed;
    const bool lost = game.mGameState == GameState::GameOver;
    // Set each frame from the state, so the banner disappears by itself once a restart leaves the
    // finished state.
    mBanner->SetActive(won || lost);
    if (!won && !lost) return;
    const char* line = won ? "You win!" : "Game over";
    // Comparing first avoids assigning the same text again in each frame the banner is up.
    if (mResult->text != line) mResult->text = line;
    mResult->color = won ? WIN : LOSS;
}

void PlaySheetScreen::Collect() {
    mSim->Game().CollectBalls();
}

void PlaySheetScreen::Restart() {
    mRestart();
}

void PlaySheetScreen::UseItem(int key) {
    BrickGame& game = mSim->Game();
    // A finished game takes no more items; without this test a key press behind the banner could
    // still change the board.
    if (game.mGameState == GameState::Completed || game.mGameState == GameState::GameOver) return;
    // Key 1 gives item 100 and key 6 gives item 105.
    const int itemId = FIRST_ITEM + key - 1;
    if (!mItems.Cast(game, itemId)) engine::Log::Warning("PlaySheetScreen no active item {}", itemId);
}

void PlaySheetButton::OnPointerUp(const engine::PointerEvent&) {
    if (screen) screen->Restart();
}

}  // namespace rebound
