/*
 * Plays the click sound, then switches the given object; an unset sound or a null object is
 * skipped.
 */
#include "game/play/OnOffManager.h"

#include "engine/core/GameObject.h"

void OnOffManager::SetActive(engine::GameObject* g) { Switch(g, true); }

void OnOffManager::SetFasle(engine::GameObject* g) { Switch(g, false); }

void OnOffManager::Switch(engine::GameObject* g, bool active) {
  if (buttonAudioSource) buttonAudioSource->Play();
  if (g) g->SetActive(active);
}
