// The build list and scene loading. Loads requested during a frame take effect
// at its end; a scene whose file is broken is not loaded and the current scene
// stays, with the errors in the log. Every activation logs "scene loaded: NAME".
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

class World;
class Scene;

class SceneLoader {
 public:
  // Asynchronous loads report this much more progress each frame, up to 0.9.
  static constexpr float kProgressPerFrame = 0.3f;
  static constexpr float kLoadedProgress = 0.9f;

  explicit SceneLoader(World& world) : engine_(world) {}

  // Reads the build order ({"scenes": ["Startup", "Menus", ...]}) from a content file.
  bool LoadBuildList(const std::string& path);
  void SetBuildList(std::vector<std::string> scenes) { buildList_ = std::move(scenes); }
  const std::vector<std::string>& BuildList() const { return buildList_; }
  std::optional<int> IndexOf(const std::string& name) const;

  // Loads build index `index` right now (start-up and tests).
  bool LoadNow(int index);
  void RequestLoad(int index);
  std::shared_ptr<AsyncOperation> RequestLoadAsync(int index);

  // Called by the engine at the end of every frame.
  void EndOfFrame();

  static std::string ScenePath(const std::string& name) { return "scenes/" + name + ".json"; }

 private:
  bool ValidIndex(int index) const { return index >= 0 && index < static_cast<int>(buildList_.size()); }

  World& engine_;
  std::vector<std::string> buildList_;
  std::optional<int> pending_;
  std::vector<std::shared_ptr<AsyncOperation>> async_;
};

class SceneManager {
 public:
  static void LoadScene(const std::string& name);
  static void LoadScene(int buildIndex);
  // Null (with a log line) for an unknown scene.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static Scene& GetActiveScene();
  static int sceneCountInBuildSettings();
};

}  // namespace engine
