// The scene parts of an aiming line: its marker containers and templates and, for the guide, the sliding
// guide point with its end points and the mask with the finger.
#include "board/AimingLine.h"
#include "board/aiming/AimMarkers.h"
#include "board/aiming/GuideFinger.h"
#include "board/aiming/GuideLevels.h"
#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "ui/Layout.h"

namespace rebound {
namespace {

constexpr engine::Color GUIDE_VEIL{0, 0, 0, 70};

}  // namespace

AimingLine& AimingLine::Build(engine::Node& parent, const char* name, engine::Vec2 boardSize,
                              AimLineStyle style) {
    engine::Node& node = Layout::Frame(parent, name, boardSize);
    AimingLine& line = node.AddComponent<AimingLine>();
    line.m_AimingBallTemplate = &AimDotTemplate(style);
    line.m_CollisionBallTemplate = &BounceBallTemplate(style);

    if (style == AimLineStyle::Guide) {
        // The mask lies under the line, so the dots stay bright on it.
        engine::Node& mask = Layout::Frame(node, "guideMask", boardSize);
        mask.AddComponent<engine::Image>(GUIDE_VEIL);
        line.m_GuideMask = &mask;
        line.m_Finger = &GuideFinger::Build(mask);
        mask.SetActive(false);

        // The guide point slides along the top of the board, where the end points wait.
        engine::Node& guide = Layout::Frame(node, "guide", {boardSize.x, 0.0f});
        guide.Transform().localPosition = {0.0f, boardSize.y};
        line.m_GuidePoint = &Layout::Frame(guide, "guidePoint", {});
        // Each guided level places its end point from the content when its guide starts.
        for (int i = 0; i < GuideLevels::END_COUNT; ++i) line.end.push_back(&Layout::Frame(guide, "end", {}));
    }

    engine::Node& root = Layout::Frame(node, "line", boardSize);
    line.mLineRoot = &root;
    line.m_AimingBallContainer = &Layout::Frame(root, "aimBalls", boardSize);
    line.m_CollisionBallContainer = &Layout::Frame(root, "collisionBalls", boardSize);
    root.SetActive(false);
    return line;
}

}  // namespace rebound
