/*
 * Checks that the scene list is filled and starts with "Loading".
 */
#include <gtest/gtest.h>

#include "game/GameApp.h"

TEST(GameApp, FirstSceneIsTheLoadingScene) {
    auto list = GameApp::BuildList();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front(), "Loading");
}
