// The loading display of the screens that start a gameplay scene: a panel, a
// radial filled with the load's progress and a percentage ("45%", no space).
#pragma once

#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace menus {

// The text for a progress of 0 to 1: the whole percent followed by "%".
std::string PercentText(float progress);

// Starts loading `scene` asynchronously into `ao` and returns the routine that
// shows its progress every frame until the engine switches scenes. An unknown
// scene shows nothing (the loader logs why) and the routine ends at once.
engine::Routine LoadSceneShowingProgress(const std::string& scene,
                                         std::shared_ptr<engine::AsyncOperation>& ao,
                                         engine::Ref<engine::GameObject> loading,
                                         engine::Ref<engine::Image> radial, engine::Ref<engine::Text> text);

// What a screen that starts a campaign (level selection, weapon selection)
// holds for it: the two campaigns' scene names and the loading display.
struct CampaignSceneLoad {
  std::string storySceneName_One = "StoryOne_Levels";
  std::string storySceneName_Two = "StoryTwo_Levels";
  engine::Ref<engine::GameObject> Loading;
  engine::Ref<engine::Image> loadingRadial;
  engine::Ref<engine::Text> loadingText;
  std::shared_ptr<engine::AsyncOperation> ao;

  // The scene of campaign `map` (1 or 2).
  const std::string& SceneOf(int map) const { return map == 1 ? storySceneName_One : storySceneName_Two; }
  // Loads `scene` showing its progress on this screen's display.
  engine::Routine LoadShowingProgress(const std::string& scene) {
    return LoadSceneShowingProgress(scene, ao, Loading, loadingRadial, loadingText);
  }

  // The designer's fields, under these names, on a screen `T` that holds them.
  template <typename T>
  static void Describe(engine::TypeBuilder<T>& t) {
    using C = CampaignSceneLoad;
    t.Field("storySceneName_One", static_cast<std::string T::*>(&C::storySceneName_One))
        .Field("storySceneName_Two", static_cast<std::string T::*>(&C::storySceneName_Two))
        .Field("Loading", static_cast<engine::Ref<engine::GameObject> T::*>(&C::Loading))
        .Field("loadingRadial", static_cast<engine::Ref<engine::Image> T::*>(&C::loadingRadial))
        .Field("loadingText", static_cast<engine::Ref<engine::Text> T::*>(&C::loadingText));
  }
};

}  // namespace menus
