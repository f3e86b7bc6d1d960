/*
 * Checks that setting a node's image replaces the sprite of an Image component it already has and
 * keeps its tint, while a node without that component gains none.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "engine/resources/ResourceStore.h"
#include "ui/SceneUtil.h"

namespace rebound {
namespace {

TEST(SceneUtil, SetImageReplacesTheSpriteOfTheImageComponent) {
    engine::Node icon("icon");
    auto& image = icon.AddComponent<engine::Image>(engine::Color{10, 20, 30, 40});
    const engine::ImageResource gems{"BrickGame/UIres/gems.png", 64, 64};
    SceneUtil::SetImage(&icon, gems);
    EXPECT_EQ(image.sprite, engine::Sprite::FromFile("BrickGame/UIres/gems.png"));
    EXPECT_EQ(image.color, (engine::Color{10, 20, 30, 40})) << "the tint stays";

    engine::Node label("label");
    SceneUtil::SetImage(&label, gems);
    EXPECT_EQ(label.GetComponent<engine::Image>(), nullptr) << "no image component is added";
    // A null node must be tolerated; the test passes if this call simply returns.
    SceneUtil::SetImage(nullptr, gems);
}

}  // namespace
}  // namespace rebound
