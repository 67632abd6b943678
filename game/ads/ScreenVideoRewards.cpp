/*
 * Keeps one function pointer per purpose code in a fixed table: installing fills a slot, replacing
 * what was there, and delivering calls it if filled.
 */
#include "game/ads/ScreenVideoRewards.h"

#include <array>
#include <cstddef>

namespace {

// Indexed by purpose code; the codes are small (AdsManager's, 2 to 7).
std::array<ScreenVideoRewards::Delivery, 8>& Deliveries() {
  // Built on first use, so menus can install at whatever point their types are registered.
  static std::array<ScreenVideoRewards::Delivery, 8> deliveries{};
  return deliveries;
}

bool Known(int purpose) { return purpose >= 0 && purpose < static_cast<int>(Deliveries().size()); }

}  // namespace

void ScreenVideoRewards::Install(int purpose, Delivery delivery) {
  if (Known(purpose)) Deliveries()[static_cast<std::size_t>(purpose)] = delivery;
}

void ScreenVideoRewards::Deliver(int purpose, bool watched) {
  if (!Known(purpose)) return;
  if (const Delivery delivery = Deliveries()[static_cast<std::size_t>(purpose)]) delivery(watched);
}
