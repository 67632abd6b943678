/*
 * Reads settings from PlayerPrefs and checks them against the caller's range. An absent key gives
 * nullopt silently, while a refused value logs a warning first, so callers see both as no value.
 */
#include "kit/platform/StoredSetting.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "kit/platform/KitProfileKeys.h"

namespace kit {

std::optional<float> StoredSetting::Number(const char* key, float min, float max) {
  if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
  // A value of another type reads as the fallback, which no range holds.
  const float stored = engine::PlayerPrefs::GetFloat(key, std::numeric_limits<float>::quiet_NaN());
  if (std::isfinite(stored) && stored >= min && stored <= max) return stored;
  Refuse(key, std::to_string(stored), min, max);
  return std::nullopt;
}

std::optional<int> StoredSetting::Whole(const char* key, int min, int max) {
  if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
  // With min 60, a value of another type reads as 59 and is refused; min - 1 would overflow at the
  // lowest int, so max is used there.
  const int stored = engine::PlayerPrefs::GetInt(key, min > std::numeric_limits<int>::min() ? min - 1 : max);
  if (stored >= min && stored <= max) return stored;
  Refuse(key, std::to_string(stored), min, max);
  return std::nullopt;
}

void StoredSetting::Refuse(const char* key, const std::string& stored, double min, double max) {
  engine::Log::Warning("stored \"" + std::string(key) + "\" " + stored + " is outside " +
                       std::to_string(min) + " to " + std::to_string(max) + "; not used");
}

// A stored 1 counts as no, and unlike the ranged reads nothing is logged.
bool StoredSetting::Flag(const char* key) { return engine::PlayerPrefs::GetInt(key, 0) == profilekeys::kYes; }

}  // namespace kit
