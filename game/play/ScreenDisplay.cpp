#include "game/play/ScreenDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void ScreenDisplay::Awake() {
  engine::GameObject* owner = gameObject()->parent();
  if (!owner) return;  // already on the root
  owner_.Reset(owner);
  placed_ = true;
  // Named after its owner, so that each bomb's read-out is told apart at the root.
  gameObject()->name = owner->name + " " + gameObject()->name;
  gameObject()->SetParent(nullptr, false);
  gameObject()->SetLayer(kUiLayer);
}

void ScreenDisplay::Update() {
  if (placed_ && !owner_) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  const int layer = engine::Time::timeScale() < kStoppedBelow ? kHiddenLayer : kUiLayer;
  if (gameObject()->layer() != layer) gameObject()->SetLayer(layer);
}
