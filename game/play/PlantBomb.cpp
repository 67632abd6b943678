/*
 * Turns the player's stay in the zone into a planted bomb, with the image's fill as the only timer
 * and `isPlanted` shutting out all three callbacks afterwards.
 */
#include "game/play/PlantBomb.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/play/EnemyManager.h"

bool PlantBomb::Counts(const engine::Collider& other) const {
  return !isPlanted && other.gameObject()->tag == "Player";
}

void PlantBomb::ShowCanvas(bool shown) {
  if (canvas) canvas->SetActive(shown);
}

void PlantBomb::OnTriggerEnter(engine::Collider& other) {
  if (Counts(other)) ShowCanvas(true);
}

void PlantBomb::OnTriggerStay(engine::Collider& other) {
  if (!Counts(other) || !fillImg) return;
  // With a fixed step of 0.02 s, each call adds about 0.0033, so roughly 300 steps fill the bar.
  fillImg->SetFillAmount(
      std::clamp(fillImg->fillAmount() + engine::Time::fixedDeltaTime() / kPlantSeconds, 0.0f, 1.0f));
  if (fillImg->fillAmount() < 1) return;
  isPlanted = true;
  if (bomb) bomb->SetActive(true);
  ShowCanvas(false);
  if (EnemyManager* manager = EnemyManager::instance()) manager->EnemyDead(gameObject());
}

void PlantBomb::OnTriggerExit(engine::Collider& other) {
  if (!Counts(other)) return;
  if (fillImg) fillImg->SetFillAmount(0);
  ShowCanvas(false);
}
