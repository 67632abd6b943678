/*
 * Compares the controller's hit count with the last one seen each frame; a difference may start a
 * pain sound and, for a directed hit, sets the marker's age back to zero. That age decides whether
 * the marker shows and how opaque it is, while its place is worked out anew from the stored origin
 * of the hit and the current view.
 */
#include "kit/player/DamageFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/camera/CameraController.h"
#include "kit/player/PlayerController.h"

namespace kit {

void DamageFeedback::Awake() { player_.Reset(GetComponent<PlayerController>()); }

void DamageFeedback::Update() {
  PlayerController* player = player_.Get();
  if (!player) return;
  // Several hits between two frames count as one, with the last one's data.
  if (player->lastHit.count != seenHits_) TakeHit(*player);
  markerAge_ += engine::Time::deltaTime();
  PlaceMarker(*player);
}

void DamageFeedback::TakeHit(PlayerController& player) {
  seenHits_ = player.lastHit.count;
  const float now = engine::Time::time();
  if (now - lastPain_ >= painInterval) {
    lastPain_ = now;
    PlayPain();
  }
  if (!player.lastHit.directed) return;
  hitFrom_ = player.lastHit.from;
  markerAge_ = 0;
}

void DamageFeedback::PlayPain() {
  engine::AudioSource* source = painSource.Get();
  // The empty check also keeps the modulo below from dividing by zero.
  if (!source || painSounds.empty() || !source->isActiveAndEnabled()) return;
  source->PlayOneShot(painSounds[static_cast<size_t>(painsPlayed_) % painSounds.size()]);
  ++painsPlayed_;
}

void DamageFeedback::PlaceMarker(PlayerController& player) {
  const bool shown = markerShown() && !player.dead();
  if (shown) markerOffset_ = RingOffset(player);
  engine::GameObject* marker = player.hud().damageMarkerObj.Get();
  if (!marker) return;
  if (marker->activeSelf() != shown) marker->SetActive(shown);
  if (!shown) return;
  if (auto* rect = marker->GetComponent<engine::RectTransform>()) rect->anchoredPosition = markerOffset_;
  // Opacity falls from 1 to 0.2, then the marker is switched off: at age 0.75 of 1.5 s it is 0.6.
  if (auto* image = marker->GetComponent<engine::Image>())
    image->color.a = 1.0f - std::clamp(markerAge_ / markerTime, 0.0f, 1.0f) * 0.8f;
}

// Flattens the view axes and scales the result to the ring: 3 m right and 4 m ahead at radius 170
// gives (102, 136).
engine::Vec2 DamageFeedback::RingOffset(PlayerController& player) const {
  const CameraController* camera = player.cameraController();
  const engine::Transform& view = camera ? camera->transform() : transform();
  engine::Vec3 toShooter = hitFrom_ - view.position();
  toShooter.y = 0;
  engine::Vec3 ahead = view.forward();
  ahead.y = 0;
  engine::Vec3 right = view.right();
  right.y = 0;
  const float side = engine::Vec3::Dot(toShooter, right.Normalized());
  const float front = engine::Vec3::Dot(toShooter, ahead.Normalized());
  const float length = std::sqrt(side * side + front * front);
  // A hit from straight above or below has no side: it shows ahead.
  if (length < 1e-4f) return {0, markerRadius};
  return {side / length * markerRadius, front / length * markerRadius};
}

}  // namespace kit
