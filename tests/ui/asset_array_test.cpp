/*
 * Checks an array of mixed resources, read by index or through views of one kind, in which a
 * position that holds another kind is empty.
 */
#include <gtest/gtest.h>

#include "ui/AssetArray.h"

namespace rebound {
namespace {

TEST(AssetArray, WithoutAListItIsEmptyAndIgnoresWrites) {
    AssetArray assets;
    EXPECT_EQ(assets.Count(), 0);
    EXPECT_FALSE(assets.Get(0));
    assets.Set(0, engine::TextResource{"x"});
    EXPECT_EQ(assets.Count(), 0);
    EXPECT_TRUE(assets.Images().empty());
}

TEST(AssetArray, EachViewHoldsItsKindByPositionAndIsKeptOnceBuilt) {
    AssetArray assets;
    assets.m_Objects =
        std::vector<engine::Resource>{engine::ImageResource{"a.png", 4, 4}, engine::TextResource{"t"},
                                      engine::ImageResource{"b.png", 8, 8}};
    EXPECT_EQ(assets.Count(), 3);
    const auto& images = assets.Images();
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0]->file, "a.png");
    EXPECT_FALSE(images[1]);
    EXPECT_EQ(images[2]->width, 8);
    EXPECT_EQ(assets.Texts()[1]->text, "t");
    EXPECT_FALSE(assets.Texts()[0]);
    EXPECT_FALSE(assets.Get(3));

    // The image view was built before this write, so it stays empty at 1. The sound view is built
    // after it and is empty there for another reason: the entry is an image.
    assets.Set(1, engine::ImageResource{"c.png", 2, 2});
    EXPECT_TRUE(std::holds_alternative<engine::ImageResource>(*assets.Get(1)));
    EXPECT_FALSE(assets.Images()[1]) << "a built view is kept";
    EXPECT_FALSE(assets.Sounds()[1]);
}

}  // namespace
}  // namespace rebound
