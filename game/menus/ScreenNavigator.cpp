/*
 * Resolves screen paths from the root above this object and switches the objects found. Find logs
 * a path that fails, so its callers only need to skip a null result.
 */
#include "game/menus/ScreenNavigator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/menus/ShopScreen.h"

engine::GameObject* ScreenNavigator::Find(const std::string& path) const {
  engine::GameObject* target = gameObject()->root()->FindChild(path);
  if (!target)
    engine::Log::Warning("ScreenNavigator: no screen '" + path + "' under '" + gameObject()->root()->name +
                         "'");
  return target;
}

void ScreenNavigator::Open(std::string path) {
  engine::GameObject* target = Find(path);
  if (!target) return;
  engine::GameObject* own = screen ? screen.Get() : gameObject();
  // The shop learns its return screen before it is activated, so code that runs on its enabling
  // can already use it.
  if (auto* shop = target->GetComponent<ShopScreen>()) shop->TakeMyReference(own);
  own->SetActive(false);
  target->SetActive(true);
}

void ScreenNavigator::Show(std::string path) {
  if (engine::GameObject* target = Find(path)) target->SetActive(true);
}

void ScreenNavigator::Hide(std::string path) {
  if (engine::GameObject* target = Find(path)) target->SetActive(false);
}
