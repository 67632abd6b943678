/*
 * Counts the fill down each frame; enabling the object restarts it, and Stop hides and refills the
 * radial.
 */
#include "game/play/LeveFailWaitRadial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

LeveFailWaitRadial::WaitRadial LeveFailWaitRadial::Radial;

void LeveFailWaitRadial::OnEnable() {
  stop = false;
  Show(true);
}

void LeveFailWaitRadial::Update() {
  // An emptied radial returns here on later frames, which keeps Radial to one call per showing.
  if (stop || !radial || radial->fillAmount() <= 0) return;
  radial->SetFillAmount(radial->fillAmount() - engine::Time::deltaTime() / kSeconds);
  if (radial->fillAmount() <= 0 && Radial) Radial();
}

void LeveFailWaitRadial::Stop() {
  stop = true;
  Show(false);
}

void LeveFailWaitRadial::Show(bool shown) {
  if (!radial) return;
  radial->gameObject()->SetActive(shown);
  radial->SetFillAmount(1);
}
