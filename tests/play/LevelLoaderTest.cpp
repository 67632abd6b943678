#include <gtest/gtest.h>

#include "game/play/LevelManager.h"
#include "kit/nav/NavMeshSurface.h"
#include "kit/nav/Navigation.h"
#include "tests/play/LevelFixture.h"

using namespace playtest;

namespace {

class LevelLoaderTest : public LevelFixture {
 protected:
  std::vector<json> Twelve() { return std::vector<json>(12, Level()); }
  int ActiveLevels() {
    int active = 0;
    for (int i = 1; i <= 12; ++i) active += At("Levels/Level" + std::to_string(i))->activeSelf();
    return active;
  }
};

TEST_F(LevelLoaderTest, ActivatesTheStoredLevelOnlyAndReportsItsStart) {
  StartLevel(Twelve(), 4);
  EXPECT_TRUE(At("Levels/Level4")->activeSelf());
  EXPECT_EQ(ActiveLevels(), 1);
  EXPECT_TRUE(Logged("level_start_1"));
  EXPECT_TRUE(Logged("\"level_index\":\"4\""));
  EXPECT_EQ(Controller()->currentActiveLevel->gameObject()->name, "Level4");
  EXPECT_EQ(Controller()->levelCash, 200);
}

TEST_F(LevelLoaderTest, TheTestSwitchPlaysItsLevelButReportsTheStoredOne) {
  loader = {{"testingGame", true}, {"testLevelNumber", 2}};
  StartLevel(Twelve(), 7);
  EXPECT_TRUE(At("Levels/Level2")->activeSelf());
  EXPECT_EQ(ActiveLevels(), 1);
  EXPECT_TRUE(Logged("\"level_index\":\"7\""));
}

class StoredLevelOutOfRangeTest : public LevelLoaderTest, public ::testing::WithParamInterface<int> {};

// An old or edited profile: no tree, no data row. The player goes back to
// level selection instead of an empty scene (the menus then clear "Next").
TEST_P(StoredLevelOutOfRangeTest, SendsThePlayerBackToLevelSelection) {
  StartLevel(Twelve(), GetParam());
  EXPECT_TRUE(Logged("has no level " + std::to_string(GetParam())));
  EXPECT_FALSE(Logged("level_start_1"));
  Run(1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Menus");
  EXPECT_TRUE(engine::GameObject::Find("LevelSelection")->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Table, StoredLevelOutOfRangeTest, ::testing::Values(0, 13, -1),
                         [](const auto& info) {
                           return info.param < 0 ? std::string("Minus1")
                                                 : "Level" + std::to_string(info.param);
                         });

TEST_F(LevelLoaderTest, ATreeWithoutItsDataRowIsRefusedToo) {
  std::vector<json> levels(13, Level());  // one more tree than the campaign has rows
  StartLevel(levels, 13);
  EXPECT_TRUE(Logged("has no level 13"));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Menus");
}

// The mesh is built once the chosen tree is in place, so its floor and walls
// count and the other levels' do not.
TEST_F(LevelLoaderTest, BuildsTheNavigationMeshForTheActivatedLevel) {
  std::vector<json> levels = Twelve();
  loader = {{"navMeshSurface", "NavMesh"}};
  StartLevel(
      levels, 3, 1,
      {{{"name", "NavMesh"}, {"components", {{{"type", "NavMeshSurface"}, {"buildOnStart", false}}}}}});
  auto* surface = At("NavMesh")->GetComponent<kit::NavMeshSurface>();
  ASSERT_NE(surface->navMesh(), nullptr);
  EXPECT_EQ(surface->generation(), 1);
  std::vector<engine::Vec3> corners;
  EXPECT_TRUE(kit::Navigation::FindPath({-10, 0, -10}, {10, 0, 10}, corners));
}

}  // namespace
