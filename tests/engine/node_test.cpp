/*
 * Checks that a new scene's root node is named SceneRoot.
 */
#include <gtest/gtest.h>
#include "engine/core/Scene.h"
TEST(Node, Placeholder) { engine::Scene s; EXPECT_EQ(s.Root().Name(), "SceneRoot"); }
