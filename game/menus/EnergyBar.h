// The energy timer: one per program run (later copies destroy themselves),
// kept across scene loads. At start it tops the stored "Energy" up by the
// whole hours the player was away since "LastChestOpen" (local time, in
// DateTicks) and stamps the time of the top-up. A stamp that is not a number
// reads as "long ago": the energy is filled and the stamp rewritten.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

class EnergyBar : public engine::Component {
  ENGINE_TYPE(EnergyBar, engine::Component)
 public:
  static constexpr int kFullEnergy = 10;
  static constexpr std::int64_t kHoursToFill = 11;  // this long away fills the bar whatever it held

  float secondsToWait = 5;  // scaled to milliseconds at start; nothing reads it since
  int EnergyAfterTimer = 1;
  std::uint64_t lastChestOpen = 0;  // DateTicks of the last top-up
  std::string remainingTime;
  float secondLeft = 0;

  static EnergyBar* instance();

  // Whole hours from `then` to `now` (DateTicks), truncated toward zero;
  // negative when `then` lies ahead of `now`.
  static std::int64_t HoursBetween(std::uint64_t now, std::uint64_t then);
  // The top-up at local time `now`: writes nothing when less than an hour has passed.
  void CalculateHoursAfterPlayerReturn(std::uint64_t now);
  // Stamps `now` as the last top-up.
  void CollectEnergy(std::uint64_t now);

  static void Describe(engine::TypeBuilder<EnergyBar>& t) {
    t.Field("secondsToWait", &EnergyBar::secondsToWait)
        .Field("EnergyAfterTimer", &EnergyBar::EnergyAfterTimer);
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
