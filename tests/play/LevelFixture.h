// A gameplay scene built for one test on the shipped content: the level
// interface (templates/play/GameUI.json), a floor, level trees with the
// settings a test gives, and the level loader, on the menu tests' fresh
// first-run profile kept in memory. The scene starts as a campaign scene
// does, through the real frame loop.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/play/GameStateManager.h"
#include "game/profile/PlayerPrefsManager.h"
#include "tests/menus/MenuFixture.h"

namespace playtest {

using P = PlayerPrefsManager;
using nlohmann::json;

class LevelFixture : public menustest::MenuFixture {
 protected:
  static constexpr const char* kUi = "GameUI";

  // The counter lives as long as the program; each test starts a fresh run.
  LevelFixture() { GameStateManager::rateScreenCounter = 1; }

  // A level tree's LevelManager fields; the spawn marker is added.
  static json Level(json fields = json::object()) {
    fields["type"] = "LevelManager";
    return fields;
  }

  // Builds the scene with `levels` as levels 1, 2 ... of campaign `map`,
  // plays level `number`, and runs its first frame.
  void StartLevel(std::vector<json> levels, int number = 1, int map = 1, json extraRoots = json::array()) {
    P::SetSMap(map);
    if (map == 2)
      P::SetCurrentLevelOfStoryTwo(number);
    else
      P::SetCurrentLevelOfStoryOne(number);
    json trees = json::array(), paths = json::array();
    for (size_t i = 0; i < levels.size(); ++i) {
      const std::string name = "Level" + std::to_string(i + 1);
      json& manager = levels[i];
      manager["playerInsPos"] = "Levels/" + name + "/Spawn";
      trees.push_back({{"name", name},
                       {"components", json::array({manager})},
                       {"children",
                        {{{"name", "Spawn"}, {"position", {0, 0, -5}}},
                         {{"name", "StoryCamera"}},
                         {{"name", "StoryPath"}}}}});
      paths.push_back("Levels/" + name);
    }
    json scene = {{"objects",
                   {{{"name", kUi}, {"template", "templates/play/GameUI.json"}},
                    {{"name", "Analytics"}, {"components", {{{"type", "Analytics"}}}}},
                    {{"name", "Floor"},
                     {"position", {0, -0.5, 0}},
                     {"components", {{{"type", "BoxCollider"}, {"size", {40, 1, 40}}}}}},
                    {{"name", "Levels"}, {"children", trees}},
                    {{"name", "GameManager"},
                     {"components",
                      {{{"type", "LevelLoader"}, {"levels", paths}, {"gameData", "data/GameData.json"}}}}}}}};
    for (auto& [field, value] : loader.items()) scene["objects"][4]["components"][0][field] = value;
    for (auto& root : extraRoots) scene["objects"].push_back(root);
    engine::LoadContext ctx("level test scene", &engine_.assets());
    engine::ObjectBuilder builder(engine_.ActiveScene(), ctx);
    builder.Build(scene);
    builder.Resolve();
    ASSERT_TRUE(ctx.Ok()) << ctx.Errors().front();
    builder.Activate();
    Run(1);
  }

  GameStateManager* Controller() { return GameStateManager::instance(); }

  bool Shown(const std::string& path) {
    engine::GameObject* o = At(std::string(kUi) + "/" + path);
    return o && o->activeInHierarchy();
  }
  std::string TextOf(const std::string& path) {
    engine::GameObject* o = At(std::string(kUi) + "/" + path);
    auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
  }
  // Taps a button of the level interface as a player does, then runs
  // `frames` frames (a button that leaves the level is checked before the
  // menus take over at the end of its frame).
  void Click(const std::string& path, int frames = 1) {
    engine::GameObject* object = At(std::string(kUi) + "/" + path);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    ASSERT_TRUE(button && object->activeInHierarchy()) << path;
    button->Click();
    Run(frames);
  }
  // How often the clip at `path` was asked to play.
  int Played(const std::string& path) {
    int times = 0;
    for (const auto& record : engine_.audio().Playbacks())
      times += record.clip.find(path) != std::string::npos;
    return times;
  }
  bool Logged(const std::string& text) {
    for (const auto& line : engine::Log::Tail())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  json loader = json::object();  // more LevelLoader fields for StartLevel
};

}  // namespace playtest
