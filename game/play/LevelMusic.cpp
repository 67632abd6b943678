/*
 * Puts the level's clip on the shared music source, inactive or not, but calls Play only when it
 * is active and enabled.
 */
#include "game/play/LevelMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/play/GameStateManager.h"

void LevelMusic::OnEnable() {
  GameStateManager* level = GameStateManager::instance();
  engine::AudioSource* music = level ? level->bgMusicAudioSource.Get() : nullptr;
  if (!music || !clip) return;
  music->clip = clip;
  if (music->isActiveAndEnabled()) music->Play();
}
