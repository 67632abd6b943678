// What the player feels of a hit: a pain sound (one of `painSounds`, at most
// one every `painInterval`) and, for a hit that came from somewhere, the HUD's
// damage marker placed on a ring round the screen's centre on the side the
// hit came from (straight up is ahead, the bottom behind), fading out over
// `markerTime`. It follows the view, so turning towards the shooter moves the
// marker to the top. It reads the player controller's last hit each frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vec2.h"

namespace kit {

class PlayerController;

class DamageFeedback : public engine::Component {
  ENGINE_TYPE(DamageFeedback, engine::Component)
 public:
  engine::Ref<engine::AudioSource> painSource;
  std::vector<std::shared_ptr<const engine::AudioClip>> painSounds;  // taken in turn
  float painInterval = 0.4f;                                         // seconds, 0..5, between pain sounds
  float markerTime = 1.5f;   // seconds, 0.1..10, the marker takes to fade
  float markerRadius = 170;  // canvas units, 0..360, from the screen's centre

  // Where the marker stands now, on the ring (x right, y up).
  engine::Vec2 markerOffset() const { return markerOffset_; }
  bool markerShown() const { return markerAge_ < markerTime; }
  int painsPlayed() const { return painsPlayed_; }

  static void Describe(engine::TypeBuilder<DamageFeedback>& t) {
    t.Field("painSource", &DamageFeedback::painSource)
        .Field("painSounds", &DamageFeedback::painSounds)
        .Field("painInterval", &DamageFeedback::painInterval, 0.0f, 5.0f)
        .Field("markerTime", &DamageFeedback::markerTime, 0.1f, 10.0f)
        .Field("markerRadius", &DamageFeedback::markerRadius, 0.0f, 360.0f);
  }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void TakeHit(PlayerController& player);
  void PlayPain();
  void PlaceMarker(PlayerController& player);
  engine::Vec2 RingOffset(PlayerController& player) const;

  engine::Ref<PlayerController> player_;
  int seenHits_ = 0;
  float lastPain_ = -100;
  float markerAge_ = 1e9f;
  engine::Vec3 hitFrom_;
  engine::Vec2 markerOffset_;
  int painsPlayed_ = 0;
};

}  // namespace kit
