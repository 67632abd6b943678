/*
 * A player's touch either shows the hint or ends the mission, depending on haveKey, which Key
 * sets.
 */
#include "game/play/Hostage.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/play/GameStateManager.h"

void Hostage::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject()->tag != "Player") return;
  GameStateManager* game = GameStateManager::instance();
  if (!haveKey) {
    if (game) game->SetObjectiveInGameplay(msg, kMessageSeconds);
    return;
  }
  if (hostageAnim) hostageAnim->SetTrigger("Free");
  gameObject()->SetActive(false);
  // The controller is given the wait because this object is already inactive.
  if (game) game->LevelCompleted(kCompletionWait);
}
