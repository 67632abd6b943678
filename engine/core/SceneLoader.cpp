/*
 * Turns build indexes into active scenes. RequestLoad keeps one pending index and RequestLoadAsync
 * a list of operations; EndOfFrame serves both through LoadNow. LoadNow builds the new scene apart
 * from the current one and hands it to the engine only when no error was reported. The
 * SceneManager functions forward to the loader of the current World.
 */
#include "engine/core/SceneLoader.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

bool SceneLoader::LoadBuildList(const std::string& path) {
  std::string error;
  auto json = engine_.assets().ReadJson(path, error);
  if (!json) {
    Log::Error(error);
    return false;
  }
  // The object test comes first because looking up a key in an array or a number throws.
  if (!json->is_object() || !(*json)["scenes"].is_array()) {
    Log::Error(path + ": expected {\"scenes\": [names...]}");
    return false;
  }
  std::vector<std::string> scenes;
  for (const auto& s : (*json)["scenes"]) {
    if (!s.is_string()) {
      Log::Error(path + ": scene names must be strings");
      return false;
    }
    scenes.push_back(s.get<std::string>());
  }
  // Replaced only once the whole file has passed, so a failed read keeps the previous list.
  buildList_ = std::move(scenes);
  return true;
}

std::optional<int> SceneLoader::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == name) return static_cast<int>(i);
  return std::nullopt;
}

bool SceneLoader::LoadNow(int index) {
  // Mid-frame the loop may still be walking the scene: switch at the frame's end.
  if (engine_.DefersSceneSwitch() && ValidIndex(index)) {
    RequestLoad(index);
    // True means only that the load is queued; it can still fail at the end of the frame.
    return true;
  }
  if (!ValidIndex(index)) {
    Log::Error("no scene with build index " + std::to_string(index));
    return false;
  }
  const std::string& name = buildList_[index];
  std::string path = ScenePath(name);
  std::string error;
  auto json = engine_.assets().ReadJson(path, error);
  if (!json) {
    Log::Error(error);
    Log::Error("scene '" + name + "' not loaded");
    return false;
  }
  // On each early return below, this pointer frees the half-built scene.
  auto scene = std::make_unique<Scene>(name, index);
  LoadContext ctx(path, &engine_.assets());
  ObjectBuilder builder(*scene, ctx);
  builder.Build(*json);
  builder.Resolve();
  if (ctx.Ok())
    for (GameObject* root : builder.Roots()) ObjectBuilder::Check(*root, ctx);
  if (!ctx.Ok()) {
    for (const auto& line : ctx.Errors()) Log::Error(line);
    Log::Error("scene '" + name + "' not loaded");
    return false;
  }
  engine_.SwitchScene(std::move(scene));
  Log::Info("scene loaded: " + name);
  // Waking comes after the switch, so that hooks run with the engine already holding this scene.
  builder.Activate();
  return true;
}

void SceneLoader::RequestLoad(int index) {
  if (!ValidIndex(index)) {
    Log::Error("no scene with build index " + std::to_string(index));
    return;
  }
  // There is a single slot, so the latest request wins: asking for 2 and then 5 in one frame loads
  // only 5.
  pending_ = index;
}

std::shared_ptr<AsyncOperation> SceneLoader::RequestLoadAsync(int index) {
  if (!ValidIndex(index)) {
    Log::Error("no scene with build index " + std::to_string(index));
    return nullptr;
  }
  // A second request for a scene already on its way shares the first load,
  // so that the scene is not switched in twice.
  for (auto& running : async_)
    if (running->buildIndex == index) return running;
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex = index;
  async_.push_back(op);
  return op;
}

void SceneLoader::EndOfFrame() {
  if (pending_) {
    int index = *pending_;
    // Cleared before the load, because hooks woken by it may request another scene, and a later
    // reset would lose that request.
    pending_.reset();
    LoadNow(index);
  }
  // One load activates per frame; the first requested goes first.
  for (size_t i = 0; i < async_.size(); ++i) {
    auto op = async_[i];
    if (op->progress < kLoadedProgress) {
      // From 0 the passes give 0.3, 0.6 and 0.9; the fourth may activate the scene.
      op->progress = std::min(kLoadedProgress, op->progress + kProgressPerFrame);
      continue;
    }
    // Only the front operation may activate. While it is held back by allowSceneActivation, those
    // behind it wait at 0.9.
    if (!op->allowSceneActivation || i != 0) continue;
    // Removed before loading, so that a hook asking for the same scene gets a fresh operation; op
    // is a copied pointer and outlives the entry.
    async_.erase(async_.begin());
    bool ok = LoadNow(op->buildIndex);
    op->failed = !ok;
    // Set on failure too, so that waiting code finishes; progress then stays at 0.9.
    op->isDone = true;
    if (ok) op->progress = 1.0f;
    // LoadNow may have added to async_, and the operations behind gain no progress this frame.
    break;
  }
}

// --- SceneManager facade ---

namespace {
SceneLoader* Loader() {
  World* e = World::Current();
  return e ? &e->sceneLoader() : nullptr;
}
std::optional<int> IndexByName(const std::string& name) {
  auto* l = Loader();
  auto index = l ? l->IndexOf(name) : std::nullopt;
  // Also reached when there is no current World.
  if (!index) Log::Error("scene '" + name + "' is not in the build list");
  return index;
}
}  // namespace

void SceneManager::LoadScene(const std::string& name) {
  if (auto index = IndexByName(name)) LoadScene(*index);
}

void SceneManager::LoadScene(int buildIndex) {
  if (auto* l = Loader()) l->RequestLoad(buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto index = IndexByName(name);
  return index ? LoadSceneAsync(*index) : nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto* l = Loader();
  return l ? l->RequestLoadAsync(buildIndex) : nullptr;
}

// Needs a current World: a reference has no way to say "none".
Scene& SceneManager::GetActiveScene() { return World::Current()->ActiveScene(); }

int SceneManager::sceneCountInBuildSettings() {
  auto* l = Loader();
  return l ? static_cast<int>(l->BuildList().size()) : 0;
}

}  // namespace engine
