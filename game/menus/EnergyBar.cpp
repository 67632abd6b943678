/*
 * Tops up stored energy from the time elapsed since the last stamp. Awake claims the single
 * instance, Start reads the stamp and runs the calculation, and OnDestroy releases the claim.
 * Energy and stamp are written in one batch, so they belong to the same top-up.
 */
#include "game/menus/EnergyBar.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SingleInstance.h"
#include "game/profile/DateTicks.h"
#include "game/profile/PlayerPrefsManager.h"

using P = PlayerPrefsManager;

namespace {
constexpr std::uint64_t kTicksPerHour = DateTicks::kTicksPerSecond * 3600;

using Live = engine::SingleInstance<EnergyBar>;

std::int64_t WholeHours(std::uint64_t ticks) {
  return static_cast<std::int64_t>(
      std::min<std::uint64_t>(ticks / kTicksPerHour, std::numeric_limits<std::int64_t>::max()));
}
}  // namespace

EnergyBar* EnergyBar::instance() { return Live::Get(); }

void EnergyBar::Awake() { Live::Claim(*this, engine::InstanceRule::FirstStaysLaterDestroyed); }

void EnergyBar::OnDestroy() { Live::Release(*this); }

void EnergyBar::Start() {
  if (!Live::Is(*this)) return;  // a copy on its way out: the first timer has topped up
  secondsToWait *= 1000;
  const std::string stored = P::GetLastChestOpen();
  const auto parsed = DateTicks::Parse(stored);
  if (!parsed)
    engine::Log::Warning("EnergyBar: \"LastChestOpen\" '" + stored +
                         "' is not a time; reading it as long ago");
  // Zero lies far more than eleven hours back, so an unreadable stamp leads to a full bar.
  lastChestOpen = parsed.value_or(0);
  CalculateHoursAfterPlayerReturn(DateTicks::NowLocal());
}

// The ticks are unsigned, so the smaller is always taken from the larger and the sign added
// afterwards.
std::int64_t EnergyBar::HoursBetween(std::uint64_t now, std::uint64_t then) {
  return now >= then ? WholeHours(now - then) : -WholeHours(then - now);
}

void EnergyBar::CalculateHoursAfterPlayerReturn(std::uint64_t now) {
  const std::int64_t hours = HoursBetween(now, lastChestOpen);
  // Also stops a stamp ahead of the clock, whose hours are zero or negative.
  if (hours < 1) return;
  P::Batch batch;
  // Energy 4 after 3 hours becomes 7; energy 8 after 5 hours gives 13, capped to 10 below.
  const std::int64_t topped = hours >= kHoursToFill ? kFullEnergy : std::int64_t{P::GetEnergy()} + hours;
  P::SetEnergy(static_cast<int>(std::min<std::int64_t>(topped, kFullEnergy)));
  CollectEnergy(now);
  if (!batch.Commit()) engine::Log::Warning("EnergyBar: the top-up could not be stored");
}

void EnergyBar::CollectEnergy(std::uint64_t now) {
  lastChestOpen = now;
  P::SetLastChestOpen(DateTicks::ToString(now));
}
