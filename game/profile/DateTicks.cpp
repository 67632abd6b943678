/*
 * Converts clock readings into local-time tick counts, and tick counts to and from decimal text.
 * NowLocal splits the clock into whole seconds and a remainder, looks up the zone offset, and lets
 * FromUnixSeconds do the clamped conversion before the remainder is added back. Nothing here keeps
 * state between calls.
 */
#include "game/profile/DateTicks.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <limits>

namespace {

constexpr std::int64_t kFirstSecond =
    -static_cast<std::int64_t>(DateTicks::kUnixEpochTicks / DateTicks::kTicksPerSecond);
constexpr std::int64_t kLastSecond = static_cast<std::int64_t>(
    (DateTicks::kMaxTicks - DateTicks::kUnixEpochTicks) / DateTicks::kTicksPerSecond);

// Tests before adding, because signed overflow is undefined; the result sticks at the int64 limit
// instead.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  if (b > 0 && a > kMax - b) return kMax;
  if (b < 0 && a < kMin - b) return kMin;
  return a + b;
}

// Includes daylight saving at that moment; a failed lookup counts as UTC.
std::int64_t LocalOffsetSeconds(std::time_t at) {
  std::tm local{};
  return localtime_r(&at, &local) ? local.tm_gmtoff : 0;
}

}  // namespace

std::uint64_t DateTicks::NowLocal() {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
  const auto now = std::chrono::system_clock::now();
  // floor keeps the fraction non-negative even for a clock before 1970, so the unsigned cast below
  // holds.
  const auto whole = std::chrono::floor<std::chrono::seconds>(now);
  const auto fraction = static_cast<std::uint64_t>(std::chrono::duration_cast<Ticks>(now - whole).count());
  const std::int64_t seconds = whole.time_since_epoch().count();
  const std::int64_t offset = LocalOffsetSeconds(std::chrono::system_clock::to_time_t(whole));
  return std::min(FromUnixSeconds(seconds, offset) + fraction, kMaxTicks);
}

std::uint64_t DateTicks::FromUnixSeconds(std::int64_t unixSeconds, std::int64_t utcOffsetSeconds) {
  const std::int64_t local =
      std::clamp(SaturatingAdd(unixSeconds, utcOffsetSeconds), kFirstSecond, kLastSecond);
  // Moves the origin to year 1: 0 seconds with offset 3600 gives 62135600400 seconds, or
  // 621356004000000000 ticks.
  return static_cast<std::uint64_t>(local - kFirstSecond) * kTicksPerSecond;
}

std::string DateTicks::ToString(std::uint64_t ticks) { return std::to_string(ticks); }

std::optional<std::uint64_t> DateTicks::Parse(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  // from_chars takes no '+' and no '-' for unsigned types, and reports overflow.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Parsing stops at the first non-digit without an error, so "12a" is caught only by the stop
  // test.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}
