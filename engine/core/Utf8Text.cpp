/*
 * Splits text into UTF-8 characters, with one shared check deciding what is well formed.
 * SequenceLength reports 0 for a bad start, which the public functions turn into a step of one
 * byte, so cleaning and counting agree on where characters begin and their loops always advance.
 */
#include "engine/core/Utf8Text.h"

namespace engine {

namespace {

// The length of the well-formed sequence at `text[at]`, or 0 when none starts there.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only start overlong forms, so
  // these fall through to 0.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  // The length is tested first, so a sequence cut off by the end of the text is never read past
  // it: E2 82 alone needs 3 bytes, has 2, and gives 0.
  if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
  return length;
}

}  // namespace

std::size_t CharacterLength(std::string_view text, std::size_t at) {
  const std::size_t length = SequenceLength(text, at);
  return length > 0 ? length : 1;
}

std::string ValidUtf8(std::string_view text, std::size_t maxCharacters, std::size_t maxBytes) {
  std::string valid;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++characters) {
    if (maxCharacters > 0 && characters == maxCharacters) break;
    const std::size_t length = SequenceLength(text, at);
    const std::string_view piece = length > 0 ? text.substr(at, length) : kReplacementCharacter;
    // Counts output bytes, and a replacement takes three for one bad byte: with a limit of 4, "ab"
    // followed by FF stops at "ab", since 2 + 3 exceeds 4.
    if (maxBytes > 0 && valid.size() + piece.size() > maxBytes) break;
    valid += piece;
    at += length > 0 ? length : 1;
  }
  return valid;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++characters) at += CharacterLength(text, at);
  return characters;
}

}  // namespace engine
