/*
 * Starts an asynchronous scene load and returns a routine that mirrors its progress on the widgets
 * once per frame. The load handle is shared between the caller, through ao, and the routine; unset
 * widgets are skipped.
 */
#include "game/menus/SceneLoadProgress.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneLoader.h"

namespace menus {

namespace {
void ShowProgress(const engine::Ref<engine::Image>& radial, const engine::Ref<engine::Text>& text,
                  float fill) {
  if (radial) radial->SetFillAmount(fill);
  if (text) text->SetText(PercentText(fill));
}

// The handle, the widgets and their handles are copied into the routine: it
// may outlive nothing it points at.
engine::Routine Follow(std::shared_ptr<engine::AsyncOperation> ao, engine::Ref<engine::Image> radial,
                       engine::Ref<engine::Text> text) {
  while (!ao->isDone && !ao->failed) {
    ShowProgress(radial, text, ao->progress);
    // Activation is allowed only at this point, after the display has been set to 100%, which the
    // raw progress does not show here.
    if (ao->progress == engine::SceneLoader::kLoadedProgress) {
      ShowProgress(radial, text, 1);
      ao->allowSceneActivation = true;
    }
    co_await engine::NextFrame();
  }
}

// Gives the caller a valid routine to start even when no load began.
engine::Routine Nothing() { co_return; }
}  // namespace

// The cast drops the fraction rather than rounding: 0.459 becomes 45.9 and shows "45%".
std::string PercentText(float progress) { return std::to_string(static_cast<int>(progress * 100)) + "%"; }

engine::Routine LoadSceneShowingProgress(const std::string& scene,
                                         std::shared_ptr<engine::AsyncOperation>& ao,
                                         engine::Ref<engine::GameObject> loading,
                                         engine::Ref<engine::Image> radial, engine::Ref<engine::Text> text) {
  ao = engine::SceneManager::LoadSceneAsync(scene);
  if (!ao) return Nothing();
  if (loading) loading->SetActive(true);
  if (radial) radial->SetFillAmount(0);
  if (text) text->SetText("");
  return Follow(ao, std::move(radial), std::move(text));
}

}  // namespace menus
