#include "game/play/Key.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void Key::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject()->tag != "Player") return;
  // A key placed from a template names no hostage: it opens the scene's.
  if (!hostage) hostage.Reset(engine::GameObject::FindObjectOfType<Hostage>());
  if (hostage) hostage->haveKey = true;
  gameObject()->SetActive(false);
}
