/*
 * Builds a small scene under the root: a screen canvas with the numbered bricks, a line, a title,
 * a ball and an area that takes input. Place puts a node at a fixed spot measured from its
 * parent's lower-left corner, and Fill stretches one over its parent. Once Build has returned,
 * BallDrag is what changes the scene, by writing pointer positions into the ball's transform.
 */
#include "app/DemoScene.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Node.h"
#include "engine/input/PointerHandler.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"

namespace rebound {
namespace {

using engine::Color;
using engine::Image;
using engine::ImageShape;
using engine::Node;
using engine::Text;
using engine::Vec2;

constexpr std::array BRICK_COLORS{Color::Rgb(0xD92E11), Color::Rgb(0xD79C04), Color::Rgb(0x1CBC27),
                                  Color::Rgb(0x1E55CC), Color::Rgb(0x661AC6)};
constexpr Color BOARD_COLOR = Color::Rgb(0x1C2130);
constexpr Color LAUNCH_LINE_COLOR = Color::Rgb(0x3A4258);
constexpr Color BALL_COLOR = Color::Rgb(0xF2F2F2);
constexpr float BRICK_CORNER_RADIUS = 14.0f;

// Places node by its lower-left anchor: position is where its pivot goes, measured from the parent's
// lower-left corner.
Node& Place(Node& parent, std::string name, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    Node& node = parent.CreateChild(std::move(name));
    engine::RectTransform& t = node.Transform();
    // With both anchors on one point the parent's size plays no part, so sizeDelta is the node's
    // full size.
    t.anchorMin = t.anchorMax = {0.0f, 0.0f};
    t.pivot = pivot;
    t.sizeDelta = size;
    t.SetAnchoredPosition(position);
    return node;
}

// Fills its parent's rectangle exactly.
Node& Fill(Node& parent, std::string name) {
    Node& node = parent.CreateChild(std::move(name));
    engine::RectTransform& t = node.Transform();
    t.anchorMin = {0.0f, 0.0f};
    t.anchorMax = {1.0f, 1.0f};
    // The anchors already span the parent; sizeDelta only adds to that span, so zero means an
    // exact fit.
    t.sizeDelta = {0.0f, 0.0f};
    t.SetAnchoredPosition({0.0f, 0.0f});
    return node;
}

// Moves the ball to wherever the pointer is pressed or dragged on the screen.
class BallDrag : public engine::PointerHandler {
public:
    explicit BallDrag(Node& ball) : mBall(ball) {}
    void OnPointerDown(const engine::PointerEvent& e) override {
        mBall.Transform().SetWorldPosition(e.position);
    }
    void OnDrag(const engine::PointerEvent& e) override { mBall.Transform().SetWorldPosition(e.position); }

private:
    // Held by reference, so the ball's node must live as long as this handler; Build puts both
    // under the same canvas.
    Node& mBall;
};

void BuildBoard(Node& canvas) {
    // The lower-left pivot puts the board's corner on BOARD_ORIGIN, so its children are placed in
    // board coordinates. The bricks keep the default centre pivot, which is what CellCentre's
    // result needs.
    Node& board = Place(canvas, "Board", DemoScene::BOARD_ORIGIN, DemoScene::BOARD_SIZE, {0.0f, 0.0f});
    board.AddComponent<Image>(BOARD_COLOR);
    const Vec2 cell{static_cast<float>(DemoScene::CELL_SIZE), static_cast<float>(DemoScene::CELL_SIZE)};
    for (int row = 0; row < DemoScene::ROWS; ++row) {
        const int number = DemoScene::BrickNumber(row);
        for (int col = 0; col < DemoScene::COLS; ++col) {
            Node& brick = Place(board, "Brick_" + std::to_string(row) + "_" + std::to_string(col),
                                DemoScene::CellCentre(row, col), cell);
            brick.AddComponent<Image>(DemoScene::BrickColor(number), ImageShape::RoundedRect,
                                      BRICK_CORNER_RADIUS);
            Text& label = Fill(brick, "Number").AddComponent<Text>(std::to_string(number), 40);
            label.bold = true;
        }
    }
}

}  // namespace

Vec2 DemoScene::CellCentre(int row, int col) {
    // The pitch is 96, so column 0 is centred at 15 + 45 = 60 and column 10 at 1020. That one's
    // right edge is 1065, leaving the padding of 15 before the board's width of 1080. Row 13 ends
    // at 1353, again 15 short of 1368.
    const int pitch = CELL_SIZE + SPACING;
    return {static_cast<float>(PADDING + CELL_SIZE / 2 + col * pitch),
            static_cast<float>(PADDING + CELL_SIZE / 2 + row * pitch)};
}

Color DemoScene::BrickColor(int number) {
    const int maxNumber = BrickNumber(ROWS - 1);
    const int last = static_cast<int>(BRICK_COLORS.size()) - 1;
    // Multiplies before dividing, as integer division would otherwise give 0 for all but the top
    // number. With 14 rows and 5 colours, 8 gives 7 * 4 / 13 = 2, and only 14 reaches index 4. The
    // clamp keeps numbers off the board within the ramp; the divisor needs at least two rows.
    const int index = (std::clamp(number - 1, 0, maxNumber - 1) * last) / (maxNumber - 1);
    return BRICK_COLORS[static_cast<std::size_t>(index)];
}

void DemoScene::Build(Node& root) {
    Node& canvas = engine::Canvas::CreateScreenCanvas(root, "DemoCanvas").GetNode();
    canvas.AddComponent<Image>(BACKGROUND);
    BuildBoard(canvas);

    const float launchY = BOARD_ORIGIN.y;
    // Starts 2 below launchY and is 4 high, so the line is centred on the board's lower edge.
    Place(canvas, "LaunchLine", {0.0f, launchY - 2.0f}, {BOARD_SIZE.x, 4.0f}, {0.0f, 0.0f})
        .AddComponent<Image>(LAUNCH_LINE_COLOR);

    Text& title = Place(canvas, "Title", {540.0f, 1790.0f}, {1040.0f, 120.0f})
                      .AddComponent<Text>("Rebound \u2014 drag to aim", 60, Color::Rgb(0xF2F2F2));
    title.bold = true;

    // Covers the whole screen, so a press anywhere moves the ball.
    Node& dragArea = Fill(canvas, "DragArea");
    // The pivot is the ball's centre, so raising it by the radius makes the ball rest on launchY:
    // 300 + 15 = 315.
    Node& ball = Place(canvas, "Ball", {BOARD_SIZE.x / 2.0f, launchY + BALL_RADIUS},
                       {BALL_RADIUS * 2.0f, BALL_RADIUS * 2.0f});
    ball.AddComponent<Image>(BALL_COLOR, ImageShape::Circle);
    // The handler sits on the area that receives the press but moves the ball, so the ball must be
    // created first.
    dragArea.AddComponent<BallDrag>(ball);
}

}  // namespace rebound
