/*
 * Builds the dots and bounce balls of an aiming line in the colours of the player or the guide.
 * Each builder makes a root with a GuideAimBall, adds an idle and a lit child and registers them
 * as its effects. The public functions wrap the builders in static templates, so an aiming line
 * can keep their addresses.
 */
#include "board/aiming/AimMarkers.h"

#include <memory>

#include "board/aiming/BounceBall.h"
#include "board/aiming/GuideAimBall.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/render/Image.h"
#include "ui/Layout.h"

namespace rebound {
namespace {

constexpr float DOT_SIZE = 16.0f;

struct MarkerColors {
    engine::Color dot;
    engine::Color halo;
};

// The last number of each colour is its alpha: guide dots are fainter than the player's, 150
// against 235.
constexpr MarkerColors PLAYER{{242, 246, 255, 235}, {255, 255, 255, 150}};
constexpr MarkerColors GUIDE{{255, 208, 84, 150}, {255, 208, 84, 170}};
// The guide lights up in green when the player's first bounce lands on it.
constexpr engine::Color LIT{96, 255, 150, 255};

const MarkerColors& ColorsOf(AimLineStyle style) {
    return style == AimLineStyle::Guide ? GUIDE : PLAYER;
}

std::unique_ptr<engine::Node> Root(const char* name, engine::Vec2 size) {
    auto root = std::make_unique<engine::Node>(name);
    engine::RectTransform& t = root->Transform();
    // With both anchors on one point, sizeDelta is the whole size and does not stretch with the
    // parent.
    t.anchorMin = t.anchorMax = {0.0f, 0.0f};
    t.sizeDelta = size;
    return root;
}

std::unique_ptr<engine::Node> BuildDot(AimLineStyle style) {
    auto root = Root("AimDot", {DOT_SIZE, DOT_SIZE});
    auto& highlight = root->AddComponent<GuideAimBall>();
    engine::Node& idle = Layout::Fill(*root, "idle", 0.0f);
    idle.AddComponent<engine::Image>(ColorsOf(style).dot, engine::ImageShape::Circle);
    // The lit dot is larger than the idle one: a soft glow around a bright core reads as "on".
    engine::Node& lit = Layout::Fill(*root, "lit", -0.4f);
    lit.AddComponent<engine::Image>(LIT, engine::ImageShape::Glow).blend = engine::BlendMode::Additive;
    // A new marker starts dark, before anyone has called ShowEffect.
    lit.SetActive(false);
    // The order matters, because ShowEffect picks by index: 0 idle, 1 lit.
    highlight.effects = {&idle, &lit};
    return root;
}

std::unique_ptr<engine::Node> BuildBounceBall(AimLineStyle style) {
    auto root = Root("AimBall", {60.0f, 60.0f});
    auto& ball = root->AddComponent<BounceBall>();
    auto& highlight = root->AddComponent<GuideAimBall>();
    ball.highlight = &highlight;
    engine::Node& halo = Layout::Fill(*root, "halo", 0.1f);
    halo.AddComponent<engine::Image>(ColorsOf(style).halo, engine::ImageShape::Ring, 3.0f);
    engine::Node& lit = Layout::Fill(*root, "lit", -0.1f);
    lit.AddComponent<engine::Image>(LIT, engine::ImageShape::Glow).blend = engine::BlendMode::Additive;
    lit.SetActive(false);
    // The skin is left out of the effects, so it stays visible when the marker lights up, and
    // SetFade does not touch it.
    highlight.effects = {&halo, &lit};
    // Until it takes the ball's skin it shows a plain disc of the ball's size.
    engine::Node& skin = Layout::Fill(*root, "skin", 0.25f);
    // The inset of 0.25 per side leaves half of the root, which is two of its four radii and so
    // the ball's diameter.
    ball.skin =
        &skin.AddComponent<engine::Image>(engine::Color{240, 240, 245, 255}, engine::ImageShape::Circle);
    return root;
}

}  // namespace

const engine::Template& AimDotTemplate(AimLineStyle style) {
    // The style is fixed when a marker is built, so each style needs its own template, though both
    // share a name.
    static const engine::Template player("AimDot", [] { return BuildDot(AimLineStyle::Player); });
    static const engine::Template guide("AimDot", [] { return BuildDot(AimLineStyle::Guide); });
    return style == AimLineStyle::Guide ? guide : player;
}

const engine::Template& BounceBallTemplate(AimLineStyle style) {
    static const engine::Template player("AimBall", [] { return BuildBounceBall(AimLineStyle::Player); });
    static const engine::Template guide("AimBall", [] { return BuildBounceBall(AimLineStyle::Guide); });
    return style == AimLineStyle::Guide ? guide : player;
}

}  // namespace rebound
