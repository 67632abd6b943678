// The objective during play: once the objective screen has gone, the
// level's objective at the top of the HUD and,
// under it, what is left of it (enemies, barrels, mines, bombs, bomb sites,
// targets), counted from the enemy manager's books when they change and
// rewritten only then, so that a frame of a fight writes no text.
#pragma once

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/profile/GameData.h"

class ObjectiveLine : public engine::Component {
  ENGINE_TYPE(ObjectiveLine, engine::Component)
 public:
  // What is left, by kind, in the order the line names them.
  enum class Kind { Enemies, Barrels, Mines, Bombs, BombSites, Targets };
  static constexpr int kKinds = 6;
  using Counts = std::array<int, kKinds>;

  std::shared_ptr<const GameData> gameData;
  engine::Ref<engine::Text> objective;  // the level's objective
  engine::Ref<engine::Text> left;       // "Enemies left: 3   Mines left: 2"

  // The line for these counts: kinds with none left are not named.
  static std::string LeftText(const Counts& counts);

  static void Describe(engine::TypeBuilder<ObjectiveLine>& t) {
    t.Field("gameData", &ObjectiveLine::gameData)
        .Field("objective", &ObjectiveLine::objective)
        .Field("left", &ObjectiveLine::left);
  }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  static Counts Count();
  bool InPlay() const;

  using BookSizes = std::array<size_t, 2>;  // the enemy manager's enemies and explosives

  Counts shown_{-1};  // what `left` says now; -1: nothing yet
  BookSizes sizes_{};
  bool inPlay_ = false;  // the objective screen has gone
};
