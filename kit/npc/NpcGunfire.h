// What a soldier's shot looks and sounds like: the muzzle flash, the shot's
// sound from where the soldier stands (a 3D source, so distance and side are
// heard), the tracer, the impact where the round lands (the surface's puff
// with its own sound), and, for a round that passes the listener close by
// without hitting the player, the crack and whiz of it going past (its tracer
// ends short of the listener's eyes rather than fill the view). The
// soldier's NpcAttack hands it every shot it fires.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "kit/effects/ImpactEffects.h"
#include "kit/npc/NpcShot.h"

namespace kit {

class NpcGunfire : public engine::Component {
  ENGINE_TYPE(NpcGunfire, engine::Component)
 public:
  static constexpr float kClearOfEyes = 2.5f;  // metres a tracer's middle stays off the listener
  engine::Ref<engine::AudioSource> gunSource;  // at the muzzle, 3D
  std::shared_ptr<const engine::AudioClip> shotSound;
  float pitchSpread = 0.05f;                    // 0..0.5: each shot's pitch within 1 ± this
  engine::Ref<engine::GameObject> muzzleFlash;  // shown for flashTime after each shot
  float flashTime = 0.05f;                      // seconds, 0.01..1
  engine::Ref<engine::AudioSource> whizSource;  // moved to where a round passes the listener
  std::shared_ptr<const engine::AudioClip> whizSound;
  float nearMissDistance = 3.0f;             // metres, 0..20: a round passing closer is heard going by
  float tracerStart = 1.0f;                  // metres ahead of the muzzle, 0..10, where the tracer appears
  engine::Ref<ImpactEffects> impactEffects;  // the scene's first when unset

  void Show(const NpcShot& shot);
  bool flashShown() const { return flashLeft_ > 0; }
  int nearMisses() const { return nearMisses_; }

  static void Describe(engine::TypeBuilder<NpcGunfire>& t) {
    t.Field("gunSource", &NpcGunfire::gunSource)
        .Field("shotSound", &NpcGunfire::shotSound)
        .Field("pitchSpread", &NpcGunfire::pitchSpread, 0.0f, 0.5f)
        .Field("muzzleFlash", &NpcGunfire::muzzleFlash)
        .Field("flashTime", &NpcGunfire::flashTime, 0.01f, 1.0f)
        .Field("whizSource", &NpcGunfire::whizSource)
        .Field("whizSound", &NpcGunfire::whizSound)
        .Field("nearMissDistance", &NpcGunfire::nearMissDistance, 0.0f, 20.0f)
        .Field("tracerStart", &NpcGunfire::tracerStart, 0.0f, 10.0f)
        .Field("impactEffects", &NpcGunfire::impactEffects);
  }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  ImpactEffects* Effects();
  void PlayShot();
  void ShowTracer(const NpcShot& shot);
  float TracerReach(const NpcShot& shot) const;
  void ShowImpact(const NpcShot& shot);
  void WhizPast(const NpcShot& shot);

  float flashLeft_ = 0;  // seconds the flash stays up
  int nearMisses_ = 0;
  int shots_ = 0;
};

}  // namespace kit
