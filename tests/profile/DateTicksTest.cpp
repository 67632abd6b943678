/*
 * Checks the conversion between Unix seconds, calendar ticks counted from 0001-01-01, and the
 * decimal text of those ticks. Fixed moments and out-of-range inputs go through FromUnixSeconds,
 * which then serves as the reference for NowLocal under several time zones. The text tests feed
 * Parse both valid and malformed strings and send ToString's output back through it. Only the zone
 * tests touch process state, the TZ variable, and their fixture restores it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "game/profile/DateTicks.h"

namespace {

constexpr std::int64_t kHour = 3600;

TEST(DateTicks, KnownMomentsConvert) {
  struct Case {
    std::int64_t unixSeconds;
    std::int64_t offset;
    std::uint64_t expected;
  };
  // Each result is (seconds + offset + 62135596800) x 10,000,000. Two hours east adds 7200 s,
  // which is 72,000,000,000 ticks. The last row ends 9,999,999 short of the maximum because a
  // whole second lands on its first tick.
  const Case cases[] = {
      {0, 0, 621355968000000000},                                   // 1970-01-01
      {946684800, 0, 630822816000000000},                           // 2000-01-01
      {1709208000, 0, 638448048000000000},                          // 2024-02-29 12:00, a leap day
      {1709208000, 2 * kHour, 638448048000000000 + 72000000000},    // the same moment two hours east
      {1709208000, -5 * kHour, 638448048000000000 - 180000000000},  // and five hours west
      {-2203891200, 0, 599317056000000000},                         // 1900-03-01, after a non-leap Feb
      {-62135596800, 0, 0},                                         // 0001-01-01, the first tick
      {253402300799, 0, DateTicks::kMaxTicks - 9999999},            // 9999-12-31 23:59:59
  };
  for (const auto& c : cases)
    EXPECT_EQ(DateTicks::FromUnixSeconds(c.unixSeconds, c.offset), c.expected)
        << c.unixSeconds << " " << c.offset;
}

TEST(DateTicks, MomentsOutsideTheCalendarClamp) {
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(DateTicks::FromUnixSeconds(-62135596801, 0), 0u);
  // Adding this offset to the smallest 64-bit value would overflow, so the sum has to clamp and
  // not wrap round to a late date.
  EXPECT_EQ(DateTicks::FromUnixSeconds(kMin, -kHour), 0u);
  EXPECT_EQ(DateTicks::FromUnixSeconds(kMax, kMax), DateTicks::kMaxTicks - 9999999);
  // The extremes cancel to exactly -1, so this must give an ordinary moment, one second before
  // 1970, and not a clamped one.
  EXPECT_EQ(DateTicks::FromUnixSeconds(kMax, kMin), DateTicks::FromUnixSeconds(-1, 0));
}

// Sets TZ for the test and puts the old value back.
class DateTicksZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    // Copied into a string, because a later setenv may invalidate the pointer from getenv.
    if (tz) saved = tz;
  }
  void TearDown() override {
    if (saved)
      ::setenv("TZ", saved->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }
  // tzset makes the C library read the new TZ value before the next local time conversion.
  static void UseZone(const char* tz) {
    ::setenv("TZ", tz, 1);
    ::tzset();
  }

  // Empty when TZ was not set at all, in which case TearDown removes the variable instead of
  // setting it to an empty text.
  std::optional<std::string> saved;
};

TEST_F(DateTicksZoneTest, NowIsOnTheLocalClock) {
  struct Case {
    const char* tz;
    std::int64_t offset;
  };
  // POSIX zone strings count west as positive: "<+05>-5" is five hours east of UTC.
  const Case cases[] = {{"<+05>-5", 5 * kHour}, {"<-0330>3:30", -3 * kHour - 1800}, {"UTC0", 0}};
  for (const auto& c : cases) {
    UseZone(c.tz);
    const std::uint64_t expected = DateTicks::FromUnixSeconds(std::time(nullptr), c.offset);
    const std::uint64_t now = DateTicks::NowLocal();
    // The two seconds of slack cover the clock moving on between the two readings. They are added
    // on this side because subtracting from an unsigned value could wrap.
    EXPECT_GE(now + 2 * DateTicks::kTicksPerSecond, expected) << c.tz;
    EXPECT_LE(now, expected + 2 * DateTicks::kTicksPerSecond) << c.tz;
  }
}

TEST(DateTicks, ParseTakesPlainDecimalOnly) {
  const std::pair<const char*, std::uint64_t> good[] = {
      {"0", 0},
      {"638448048000000000", 638448048000000000},
      {"007", 7},
      {"18446744073709551615", std::numeric_limits<std::uint64_t>::max()},
  };
  for (const auto& [text, value] : good) EXPECT_EQ(DateTicks::Parse(text), value) << text;

  // The last entry is one more than the largest 64-bit value, so overflow must be refused and not
  // wrapped to 0.
  const char* bad[] = {"", "-1", "+1", " 1", "1 ", "12a", "0x10", "1.5", "1e9", "18446744073709551616"};
  for (const char* text : bad) EXPECT_EQ(DateTicks::Parse(text), std::nullopt) << text;
  // The explicit length of 4 keeps the zero byte inside the text. The literal is split so that the
  // 3 is not read as part of the octal escape.
  EXPECT_EQ(DateTicks::Parse(std::string_view("12\0"
                                              "3",
                                              4)),
            std::nullopt);
}

TEST(DateTicks, TextRoundTrips) {
  // The largest 64-bit value lies beyond kMaxTicks, so the text functions must carry it unchanged
  // and not clamp it to the calendar.
  for (std::uint64_t ticks : {std::uint64_t{0}, std::uint64_t{638448048000000000}, DateTicks::kMaxTicks,
                              std::numeric_limits<std::uint64_t>::max()})
    EXPECT_EQ(DateTicks::Parse(DateTicks::ToString(ticks)), ticks);
  EXPECT_EQ(DateTicks::ToString(638448048000000000), "638448048000000000");
}

}  // namespace
