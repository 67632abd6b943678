#include "game/play/ObjectiveLine.h"

#include "engine/core/GameObject.h"
#include "game/play/EnemyManager.h"
#include "game/play/GameStateManager.h"
#include "game/play/LevelEvents.h"
#include "game/play/MineExplosion.h"
#include "game/play/PlantBomb.h"
#include "game/profile/PlayerPrefsManager.h"
#include "kit/props/ExplosiveProp.h"

namespace {

constexpr std::array<const char*, ObjectiveLine::kKinds> kNames = {"Enemies", "Barrels",    "Mines",
                                                                   "Bombs",   "Bomb sites", "Targets"};

// What a counted mission object is, by the part that makes it one.
ObjectiveLine::Kind KindOf(engine::GameObject& object) {
  using Kind = ObjectiveLine::Kind;
  if (object.GetComponent<PlantBomb>()) return Kind::BombSites;
  // A mine has a trigger sphere that sets it off; a bomb waits to be defused.
  if (object.GetComponent<MineExplosion>()) {
    for (const MineExplosion* part : object.GetComponentsInChildren<MineExplosion>())
      if (part->isRadiusCollider) return Kind::Mines;
    return Kind::Bombs;
  }
  if (object.GetComponent<kit::ExplosiveProp>()) return Kind::Barrels;
  return Kind::Targets;
}

}  // namespace

std::string ObjectiveLine::LeftText(const Counts& counts) {
  std::string line;
  for (int k = 0; k < kKinds; ++k) {
    if (counts[k] <= 0) continue;
    if (!line.empty()) line += "   ";
    line += std::string(kNames[k]) + " left: " + std::to_string(counts[k]);
  }
  return line;
}

ObjectiveLine::Counts ObjectiveLine::Count() {
  Counts counts{};
  const EnemyManager* books = EnemyManager::instance();
  if (!books) return counts;
  for (const auto& enemy : books->activeEnemies)
    if (enemy) ++counts[static_cast<int>(Kind::Enemies)];
  for (const auto& object : books->activeExplosives)
    if (engine::GameObject* o = object.Get()) ++counts[static_cast<int>(KindOf(*o))];
  return counts;
}

void ObjectiveLine::OnEnable() {
  shown_.fill(-1);
  sizes_ = {};
  inPlay_ = false;
  if (objective) objective->SetText("");
  if (left) left->SetText("");
}

bool ObjectiveLine::InPlay() const {
  const GameStateManager* game = GameStateManager::instance();
  const engine::GameObject* screen = game ? game->gameObjectiveScreen.Get() : nullptr;
  return !screen || !screen->activeInHierarchy();
}

void ObjectiveLine::Update() {
  // The objective screen says it first; the line takes over once play starts.
  if (!inPlay_) {
    if (!InPlay()) return;
    inPlay_ = true;
    const int map = PlayerPrefsManager::GetMap();
    if (objective && gameData)
      objective->SetText(gameData->Objective(map, play::StoredLevelNumber(map) - 1).value_or(""));
  }
  // The books only ever lose entries as things fall: while their sizes hold,
  // so do the counts, and a frame costs two reads.
  const EnemyManager* books = EnemyManager::instance();
  const BookSizes sizes{books ? books->activeEnemies.size() : 0, books ? books->activeExplosives.size() : 0};
  if (sizes == sizes_ && shown_[0] >= 0) return;
  sizes_ = sizes;
  const Counts counts = Count();
  if (counts == shown_) return;
  shown_ = counts;
  if (left) left->SetText(LeftText(counts));
}
