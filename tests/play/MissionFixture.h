// A small level on the shipped content and a fresh in-memory profile: a
// ground, a level controller whose completion screen the tests watch, the
// level's enemy manager, and shorthands to place the mission templates, start
// play and kill or destroy what the victory rules count.
#pragma once

#include <memory>
#include <string>

#include "app/GameTypes.h"
#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "game/play/EnemyManager.h"
#include "game/play/GameStateManager.h"
#include "kit/npc/NpcHealth.h"
#include "tests/kit/KitFixture.h"

namespace playtest {

class MissionFixture : public kittest::KitFixture {
 protected:
  static constexpr const char* kEnemy = "templates/play/missions/Enemy.json";

  MissionFixture() : store_(engine::PreferenceStore::Open(":memory:")) {
    RegisterGameTypes();
    engine::PlayerPrefs::Install(store_.get());
  }
  ~MissionFixture() override { engine::PlayerPrefs::Install(nullptr); }

  // The level: `manager` holds the EnemyManager's fields, e.g. "\"gameType\": \"Hostage\"";
  // they may name the objects "Key", "Hostage" (with a marker) and the points "North" and "South".
  void Level(const std::string& manager, int levelCash = 100) {
    Load(R"({"objects": [
      {"name": "Ground", "layer": 0, "components": [
        {"type": "BoxCollider", "size": [60, 1, 60], "center": [0, -0.5, 0]}]},
      {"name": "Screens", "children": [
        {"name": "Completed", "active": false},
        {"name": "Message", "active": false, "components": [{"type": "Text"}]}]},
      {"name": "Key", "active": false},
      {"name": "Hostage", "components": [{"type": "MinimapMarker", "enabled": false}]},
      {"name": "North", "position": [0, 0, 15]},
      {"name": "South", "position": [0, 0, -15]},
      {"name": "GameManager", "components": [
        {"type": "AudioSource"},
        {"type": "GameStateManager", "levelCompletedScreen": "Screens/Completed",
         "objectiveDuringGameplay": "Screens/Message"}]},
      {"name": "Level", "components": [{"type": "EnemyManager")" +
         std::string(manager.empty() ? "" : ", ") + manager + "}]}]}");
    GameStateManager::instance()->levelCash = levelCash;
    completed_.Reset(engine::GameObject::Find("Screens")->FindChild("Completed"));
    Run(1);
  }
  EnemyManager& Manager() { return *EnemyManager::instance(); }
  engine::GameObject* Enemy(engine::Vec3 at) { return Place(kEnemy, at); }
  // A counted explosive that reports when destroyed, as a barrel does.
  engine::GameObject* Explosive(engine::Vec3 at) {
    engine::GameObject* o = engine::GameObject::Create("Explosive");
    o->transform().SetPosition(at);
    o->AddComponent(*engine::TypeRegistry::Global().Find("ExplosiveEnemy"));
    return o;
  }
  // Registers what was placed (their starts), then presses play's wake-up.
  void Play() {
    Run(1);
    Manager().ActivateAllEnemies();
    Run(1);
  }
  static void Kill(engine::GameObject* enemy) {
    kit::DamageInfo info;
    info.amount = 1000;
    info.fromPlayer = true;
    enemy->GetComponent<kit::NpcHealth>()->ApplyDamage(info);
  }
  bool Completed() const { return completed_ && completed_->activeSelf(); }

  std::unique_ptr<engine::PreferenceStore> store_;
  engine::Ref<engine::GameObject> completed_;
};

}  // namespace playtest
