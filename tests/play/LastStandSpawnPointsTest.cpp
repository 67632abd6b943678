// Last Stand on the shipped content: a soldier created at any of its survival
// spawn points must see the player at the fort and come on. One created
// behind a broken pillar holds its post for ever, and a stand whose kills
// cannot come may never end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "game/play/EnemyManager.h"
#include "kit/npc/NpcBrain.h"
#include "tests/play/ShippedSession.h"

namespace {

constexpr int kLastStand = 11;
constexpr int kFramesToSee = 60;  // a second

class LastStandSpawnPointsTest : public ::testing::Test {
 protected:
  LastStandSpawnPointsTest() {
    engine::Log::SetEcho(false);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~LastStandSpawnPointsTest() override {
    session_.reset();
    std::filesystem::remove_all(dir_);
    engine::Log::SetEcho(true);
  }

  // The campaign scene with Last Stand chosen, its player at the fort.
  void OpenLastStand() {
    session_ = playtest::ShippedSession(dir_);
    ASSERT_TRUE(session_->Start());
    session_->store().SetInt("Map", 1);
    session_->store().SetInt("CurrentLevelOfStoryOne", kLastStand);
    engine::SceneLoader& loader = session_->engine().sceneLoader();
    const auto& scenes = loader.BuildList();
    const auto campaign = std::find(scenes.begin(), scenes.end(), "StoryOne_Levels");
    ASSERT_NE(campaign, scenes.end());
    ASSERT_TRUE(loader.LoadNow(static_cast<int>(campaign - scenes.begin())));
    session_->Frame();
  }

  // One awake survival soldier at each spawn point, by the point's name.
  std::vector<std::pair<std::string, kit::NpcBrain*>> SoldierAtEachPoint(EnemyManager& books) {
    std::vector<std::pair<std::string, kit::NpcBrain*>> soldiers;
    for (const auto& point : books.enemyInsPoints) {
      if (!point) continue;
      engine::GameObject* soldier =
          books.enemyPrefab->Instantiate(point->transform().position(), engine::Quat::Identity());
      if (!soldier) continue;
      EnemyManager::WakeEnemy(*soldier);
      soldiers.emplace_back(point->name, soldier->GetComponent<kit::NpcBrain>());
    }
    return soldiers;
  }

  const std::filesystem::path dir_ = std::filesystem::temp_directory_path() / "strikeline-last-stand-spawns";
  std::unique_ptr<GameSession> session_;
};

TEST_F(LastStandSpawnPointsTest, ASoldierAtEveryPointSeesThePlayerAtTheFort) {
  OpenLastStand();
  EnemyManager* books = EnemyManager::instance();
  ASSERT_NE(books, nullptr);
  ASSERT_TRUE(books->enemyPrefab);
  const auto soldiers = SoldierAtEachPoint(*books);
  ASSERT_EQ(soldiers.size(), books->enemyInsPoints.size());
  for (int frame = 0; frame < kFramesToSee; ++frame) session_->Frame();
  for (const auto& [point, brain] : soldiers) {
    SCOPED_TRACE(point);
    ASSERT_NE(brain, nullptr);
    EXPECT_TRUE(brain->state() == kit::NpcBrain::State::Chase ||
                brain->state() == kit::NpcBrain::State::Attack);
  }
}

}  // namespace
