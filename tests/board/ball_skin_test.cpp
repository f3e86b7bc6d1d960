/*
 * Checks how a ball takes on the player's current skin. RefreshSKin reads the skin id from
 * GameData, looks it up through BoardContent and puts the matching picture on the Image of the
 * child named "skin". It returns the number held in the skin's row, or -1 for an unknown id.
 */
#include <gtest/gtest.h>

#include "board/Ball.h"
#include "board/SkillBase.h"
#include "engine/core/Scene.h"
#include "engine/render/Image.h"
#include "engine/resources/ResourceStore.h"
#include "engine/storage/KeyValueStorage.h"
#include "services/GameData.h"
#include "ui/ResourceManager.h"

namespace rebound {
namespace {

class BallSkinTest : public ::testing::Test {
protected:
    void SetUp() override {
        // In-memory storage goes in before GameData is reset, so the player data starts empty and
        // the test leaves nothing on disk.
        engine::PlayerStorage::Install(engine::KeyValueStorage::OpenInMemory());
        GameData::ResetForTests();
        engine::ResourceStore::SetRoot(REBOUND_SOURCE_DIR "/assets");
        ResourceManager::ResetCache();
        // Ids 1 to 8 exist, each with its own number, so the returned value tells which row was
        // used: 1 gives 16 and 5 gives 20.
        BoardContent::InstallBallSkins([](int id) -> std::optional<BoardContent::BallSkin> {
            if (id < 1 || id > 8) return std::nullopt;
            return BoardContent::BallSkin{"ball_" + std::to_string(id), 15 + id};
        });
        engine::Node& node = mScene.Root().CreateChild("Ball-00");
        ball = &node.AddComponent<Ball>();
        skin = &node.CreateChild("skin");
        // The inset anchors and the dark colour differ from what a dressed ball has, so the test
        // can tell that RefreshSKin replaced them.
        skin->Transform().anchorMin = {0.25f, 0.25f};
        skin->Transform().anchorMax = {0.75f, 0.75f};
        image =
            &skin->AddComponent<engine::Image>(engine::Color{10, 20, 30, 255}, engine::ImageShape::Circle);
    }
    void TearDown() override {
        BoardContent::Reset();
        ResourceManager::ResetCache();
        engine::ResourceStore::Reset();
        GameData::ResetForTests();
    }

    engine::Scene mScene;
    Ball* ball = nullptr;
    engine::Node* skin = nullptr;
    engine::Image* image = nullptr;
};

TEST_F(BallSkinTest, TheCurrentSkinDressesTheBallAndAnUnknownOneLeavesItAlone) {
    // A fresh player wears skin 1.
    EXPECT_EQ(ball->RefreshSKin(), 16);
    EXPECT_EQ(image->sprite,
              engine::Sprite::FromFile(REBOUND_SOURCE_DIR "/assets/BrickGame/Skin/ball_1.png"));
    // White leaves the picture's own colours untinted.
    EXPECT_EQ(image->color, (engine::Color{255, 255, 255, 255}));
    EXPECT_EQ(skin->Transform().anchorMax, (engine::Vec2{1.0f, 1.0f}));

    GameData::GetInstance().SetInt("current_ball_skin_id", 5);
    EXPECT_EQ(ball->RefreshSKin(), 20);
    EXPECT_EQ(image->sprite,
              engine::Sprite::FromFile(REBOUND_SOURCE_DIR "/assets/BrickGame/Skin/ball_5.png"));

    // Id 42 has no row, so the lookup comes back empty and the picture of skin 5 must stay.
    GameData::GetInstance().SetInt("current_ball_skin_id", 42);
    EXPECT_EQ(ball->RefreshSKin(), -1);
    EXPECT_EQ(image->sprite,
              engine::Sprite::FromFile(REBOUND_SOURCE_DIR "/assets/BrickGame/Skin/ball_5.png"));
}

}  // namespace
}  // namespace rebound
