// Dates as the profile stores them (e.g. when the last chest was opened): a
// count of 100-nanosecond ticks since 0001-01-01 00:00 on the proleptic
// Gregorian calendar, in LOCAL wall-clock time, written as unsigned decimal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DateTicks {
 public:
  static constexpr std::uint64_t kTicksPerSecond = 10'000'000;
  // 0001-01-01 to the Unix epoch, 1970-01-01 00:00.
  static constexpr std::uint64_t kUnixEpochTicks = 621'355'968'000'000'000;
  // The last tick of 9999-12-31, the latest date the format holds.
  static constexpr std::uint64_t kMaxTicks = 3'155'378'975'999'999'999;

  // Now, on the local clock: UTC shifted by the local zone's offset in force now.
  static std::uint64_t NowLocal();
  // The local tick count of the whole second `unixSeconds` (seconds since the
  // Unix epoch, UTC) in a zone `utcOffsetSeconds` east of UTC. Moments outside
  // years 1 to 9999 give the first or last whole second of that range.
  static std::uint64_t FromUnixSeconds(std::int64_t unixSeconds, std::int64_t utcOffsetSeconds);

  static std::string ToString(std::uint64_t ticks);
  // Decimal digits only: empty text, signs, spaces, any other character or a
  // value beyond uint64 give nothing.
  static std::optional<std::uint64_t> Parse(std::string_view text);
};
