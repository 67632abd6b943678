/*
 * Feeds ValidUtf8 a table of sound, broken and over-long strings and compares each result with the
 * expected text. The same check runs the result through again without limits, and counts its
 * characters when the case sets a character limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf8Text.h"
#include "tests/engine/CaseName.h"

namespace {

const std::string kBad(engine::kReplacementCharacter);

struct Utf8Case {
  const char* name;
  std::string text;
  // Zero means no limit, as the unchanged first case shows.
  std::size_t maxCharacters, maxBytes;
  std::string valid;
};

const Utf8Case kUtf8Cases[] = {
    {"PlainAndAccentedStay", "Zoë 戦士 🙂", 0, 0, "Zoë 戦士 🙂"},
    {"StrayContinuationBytesEachCount", "A" + std::string(1000000, '\x80'), 16, 0,
     "A" +
         [] {
           std::string s;
           // With the leading "A", 15 replacements make exactly the 16 characters allowed, out of
           // a million stray bytes.
           for (int i = 0; i < 15; ++i) s += kBad;
           return s;
         }()},
    {"OverlongSlash", "\xC0\xAF", 0, 0, kBad + kBad},
    {"Surrogate", "\xED\xA0\x80", 0, 0, kBad + kBad + kBad},
    {"PastTheLastCodePoint", "\xF4\x90\x80\x80", 0, 0, kBad + kBad + kBad + kBad},
    {"CutSequenceAtTheEnd", "ok\xE2\x82", 0, 0, "ok" + kBad + kBad},
    {"BytesCutAtACharacterBoundary", "ééé", 0, 5, "éé"},
    {"CharactersNotBytes", "戦士戦士", 3, 0, "戦士戦"},
    {"NulIsACharacter", std::string("a\0b", 3), 0, 0, std::string("a\0b", 3)},
};

class Utf8TextTest : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8TextTest, IsValidAndWithinItsLimits) {
  const auto& c = GetParam();
  const std::string valid = engine::ValidUtf8(c.text, c.maxCharacters, c.maxBytes);
  EXPECT_EQ(valid, c.valid);
  EXPECT_EQ(engine::ValidUtf8(valid), valid) << "already valid text stays as it is";
  // A limit of 0 would fail here for any non-empty result.
  if (c.maxCharacters > 0) {
    EXPECT_LE(engine::CharacterCount(valid), c.maxCharacters);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8TextTest, ::testing::ValuesIn(kUtf8Cases), enginetest::CaseName());

}  // namespace
