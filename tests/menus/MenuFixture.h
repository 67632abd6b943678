// The shipped menu scene on a fresh first-run profile kept in memory: the
// engine runs the real content, the profile holds what the start-up scene
// writes, and the screens are reached through the scene's own objects.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameTypes.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/profile/PlayerPrefsManager.h"
#include "game/profile/Splash.h"

namespace menustest {

class MenuFixture : public ::testing::Test {
 protected:
  MenuFixture() : engine_({STRIKELINE_CONTENT_DIR, 3}), store_(engine::PreferenceStore::Open(":memory:")) {
    engine::Log::SetEcho(false);
    engine::Log::ClearTail();
    RegisterGameTypes();
    engine::PlayerPrefs::Install(store_.get());
    EXPECT_TRUE(engine_.sceneLoader().LoadBuildList("build.json"));
    Splash::WriteFirstRunDefaults(100);
    PlayerPrefsManager::SetTutorials(PlayerPrefsManager::kYes);  // the guide has its own tests
  }
  ~MenuFixture() override {
    engine::PlayerPrefs::Install(nullptr);
    engine::Log::SetEcho(true);
  }

  // Loads the menu scene now, as a return from a level or the start-up scene does.
  void OpenMenus() {
    ASSERT_TRUE(engine_.sceneLoader().LoadNow(1));
    Run(1);
  }
  void Run(int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) engine_.Tick(dt);
  }
  void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60.0f + 0.5f)); }

  engine::GameObject* At(const std::string& path) {
    const size_t slash = path.find('/');
    engine::GameObject* root = nullptr;
    for (engine::GameObject* o : engine_.ActiveScene().RootObjects())
      if (o->name == path.substr(0, slash)) root = o;
    if (!root || slash == std::string::npos) return root;
    return root->FindChild(path.substr(slash + 1));
  }
  bool Active(const std::string& path) {
    engine::GameObject* o = At(path);
    return o && o->activeInHierarchy();
  }
  std::string TextAt(const std::string& path) {
    engine::GameObject* o = At(path);
    auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
  }
  template <typename T>
  T* Screen(const std::string& path) {
    engine::GameObject* o = At(path);
    return o ? o->GetComponent<T>() : nullptr;
  }

  engine::Engine engine_;
  std::unique_ptr<engine::PreferenceStore> store_;
};

}  // namespace menustest
