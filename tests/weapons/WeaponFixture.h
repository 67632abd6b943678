// The player template on a floor, holding one of its weapons, driven through
// the frame loop.
#pragma once

#include <algorithm>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/store/PlayerPrefs.h"
#include "game/weapons/WeaponBehavior.h"
#include "kit/inventory/WeaponInventory.h"
#include "tests/kit/PlayerFixture.h"

namespace weapontest {

class WeaponFixture : public kittest::PlayerFixture {
 protected:
  static constexpr int kKnifeSlot = 7;

  // The player holding shop weapon `gun` (the stored selection), on a floor.
  WeaponBehavior* Hold(int gun) {
    engine::PlayerPrefs::SetInt("CurrentlySelectedGun", gun);
    engine::PlayerPrefs::SetInt("AutoFireMode", 0);
    Floor();
    if (!SpawnPlayer({0, 0, 0})) return nullptr;
    Run(2);
    return Held();
  }
  WeaponBehavior* Held() {
    kit::WeaponInventory* inventory = player()->inventory();
    return inventory->SlotObject(inventory->currentWeapon)->GetComponent<WeaponBehavior>();
  }
  // The knife, switched to from the first shop gun.
  WeaponBehavior* HoldKnife() {
    if (!Hold(0) || !player()->inventory()->SelectWeapon(kKnifeSlot)) return nullptr;
    RunSeconds(1);
    return Held();
  }
  // Clips a source was asked to play, by file name.
  int Plays(const std::shared_ptr<const engine::AudioClip>& clip) {
    return static_cast<int>(
        std::count_if(engine_.audio().Playbacks().begin(), engine_.audio().Playbacks().end(),
                      [&](const engine::PlaybackRecord& r) { return clip && r.clip == clip->Name(); }));
  }
  // Shots (and swings) that leave in `frames` frames: each one stamps its time.
  // `beforeFrame(i)` puts the input of frame i down.
  template <typename BeforeFrame>
  int ShotsIn(const WeaponBehavior& weapon, int frames, BeforeFrame beforeFrame) {
    int shots = 0;
    for (int frame = 0; frame < frames; ++frame) {
      beforeFrame(frame);
      const float before = weapon.shootStartTime;
      Run(1);
      shots += weapon.shootStartTime != before;
    }
    return shots;
  }
};

}  // namespace weapontest
