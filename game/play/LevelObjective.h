// The objective panel of level selection: for the level at a 0-based button
// position it shows "Mission No. N", types the objective and shows the
// experience, reward and energy cost of the campaign "Map" names, from the
// game data. A position without data shows empty figures, never past the tables.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/profile/GameData.h"
#include "kit/platform/TypewriterText.h"

class LevelObjective : public engine::Component {
  ENGINE_TYPE(LevelObjective, engine::Component)
 public:
  static constexpr float kTypingDelay = 0.1f;  // seconds before the objective starts typing

  engine::Ref<engine::Text> missionCounterText;
  engine::Ref<engine::Text> expText;
  engine::Ref<engine::Text> levelCashText;
  engine::Ref<engine::Text> energyCost;
  engine::Ref<kit::TypewriterText> objectiveText;
  std::shared_ptr<const GameData> gameData;
  int counter = 0;  // the position last shown

  void SetObjectiveIndex(int index);
  void StopTexting();

  static void Describe(engine::TypeBuilder<LevelObjective>& t) {
    t.Field("missionCounterText", &LevelObjective::missionCounterText)
        .Field("expText", &LevelObjective::expText)
        .Field("levelCashText", &LevelObjective::levelCashText)
        .Field("energyCost", &LevelObjective::energyCost)
        .Field("objectiveText", &LevelObjective::objectiveText)
        .Field("gameData", &LevelObjective::gameData)
        .Method("SetObjectiveIndex", &LevelObjective::SetObjectiveIndex)
        .Method("StopTexting", &LevelObjective::StopTexting);
  }
};
